// The machine's side that lives in the page: each function hands over to the page's
// object Module.takorin (takorin.html), which owns the canvas, keys, sound and files.
mergeInto(LibraryManager.library, {
  web_wait: function(ms, kind) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.takorin.wait(ms, kind, wakeUp);
    });
  },
  web_end: function(status) {
    return Asyncify.handleSleep(function() {
      Module.takorin.end(status); // never woken: the page starts a new run instead
    });
  },
  web_request_frame: function() { Module.takorin.requestFrame(); },
  web_speaker: function(hz) { Module.takorin.speaker(hz >>> 0); },
  web_bell: function() { Module.takorin.bell(); },
  web_now_ms: function() { return Module.takorin.now(); },
  web_utc_offset_minutes: function() { return -new Date().getTimezoneOffset(); },
  web_stdout: function(text, length) {
    Module.takorin.stdout(HEAPU8.slice(text, text + length));
  },
});
