# Writes SITE/takorin.build: the build id and the SHA-256 of each file the offline copy keeps
# (sw.js reads it). The id covers the worker too, so a new worker is a new build.
# Usage: cmake -DSITE=folder -P site_manifest.cmake
set(kept takorin.html takorin.js takorin.wasm takorin.data favicon.png icon-192.png icon-512.png
    takorin.webmanifest)
set(entries)
set(all)
foreach(name ${kept})
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND entries "\"${name}\": \"${hash}\"")
  string(APPEND all "${name} ${hash}\n")
endforeach()
file(SHA256 ${SITE}/sw.js worker)
string(APPEND all "sw.js ${worker}\n")
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 16 id)
list(JOIN entries ",\n    " files)
file(WRITE ${SITE}/takorin.build.new "{\n  \"build\": \"${id}\",\n  \"files\": {\n    ${files}\n  }\n}\n")
file(RENAME ${SITE}/takorin.build.new ${SITE}/takorin.build)
