// The learner's settings file (takorin.set: the layout, the sound, the colours and the
// current lesson) kept on the server, so that the web page on any PC starts with them.
#pragma once
#include "server/roster.h"

#include <cstdint>
#include <optional>
#include <string>

namespace takorin_class {

// The file's bytes as the learner's page last sent them; nothing when it never did.
std::optional<std::string> settings_of(Store& store, int64_t learner);
// Takes the file as base64 (standard alphabet, with its padding); a refusal when it is not
// a settings file's seven bytes.
std::optional<Refusal> store_settings(Store& store, int64_t learner, const std::string& base64);

std::string to_base64(const std::string& bytes);

} // namespace takorin_class
