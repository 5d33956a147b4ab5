/*
 * Keeps one settings record for each learner, as base64 text in a database row. store_settings
 * decodes what was sent, checks its length and writes the encoding of the decoded bytes;
 * settings_of turns the row back into bytes, and to_base64 serves both the storing and the API's
 * answer. All three use the same base64 variant, which has to stay so for stored rows to be
 * readable.
 */
#include "server/learner_settings.h"

#include "takorin/settings/settings_file.h"

#include <sodium.h>

#include <ctime>
#include <vector>

namespace takorin_class {

std::string to_base64(const std::string& bytes) {
    // The length counts the closing NUL too (13 for 7 bytes: 12 characters and the NUL), and the
    // return below builds the string up to it.
    std::vector<char> text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(text.data(), text.size(),
                      reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    return text.data();
}

std::optional<std::string> settings_of(Store& store, int64_t learner) {
    const Rows rows =
        store_run(store, "SELECT bytes FROM learner_settings WHERE learner = ?", {learner});
    if (rows.rows.empty()) return std::nullopt;
    // The buffer holds exactly one record: a longer stored text fails to decode and counts as no
    // settings.
    std::string bytes(takorin::settings_record_size, '\0');
    size_t length = 0;
    const std::string& text = rows.rows[0][0];
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(),
                          text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<Refusal> store_settings(Store& store, int64_t learner, const std::string& base64) {
    // One byte more than the file has, so that a longer one is told from it.
    unsigned char bytes[takorin::settings_record_size + 1];
    // The decoder stops at a foreign character without failing when it is given an end pointer, so
    // the end is compared with the end of the text. Eight bytes fit the buffer and fail on the
    // length; nine do not fit and fail in the decoder.
    size_t length = 0;
    const char* end = nullptr;
    if (base64.size() > 64 ||
        sodium_base642bin(bytes, sizeof bytes, base64.data(), base64.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != base64.data() + base64.size() || length != takorin::settings_record_size)
        return Refusal{400, "\"settings\" is the settings file takorin.set (7 bytes) in base64"};
    const std::string text = to_base64(std::string(reinterpret_cast<char*>(bytes), length));
    store_run(store,
              "INSERT INTO learner_settings (learner, bytes, updated) VALUES (?, ?, ?)"
              " ON CONFLICT (learner) DO UPDATE SET bytes = excluded.bytes,"
              " updated = excluded.updated",
              {learner, text, static_cast<int64_t>(std::time(nullptr))});
    return std::nullopt;
}

} // namespace takorin_class
