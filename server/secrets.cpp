/*
 * Hashes passwords and PINs with Argon2id, makes random tokens and join codes, and compares
 * secrets, all on libsodium. Hashing and checking share one process-wide gate, where callers over
 * the limit wait for a slot. secrets_start must succeed before the rest is used.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <condition_variable>
#include <mutex>

namespace takorin_class {

namespace {

// At most a few hashes at once: each holds tens of MiB while it runs, and a class signing
// in together must not take the machine's memory.
struct HashGate {
    std::mutex mutex;
    std::condition_variable free;
    int running = 0;
} gate;
// Four password hashes at 64 MiB each come to 256 MiB at the peak.
constexpr int max_hashes = 4;

std::string hash_with(const std::string& secret, unsigned long long ops, size_t memory) {
    std::unique_lock lock(gate.mutex);
    gate.free.wait(lock, [] { return gate.running < max_hashes; });
    ++gate.running;
    // The lock is let go while hashing; if kept, it would let only one hash run at a time.
    lock.unlock();
    char out[crypto_pwhash_STRBYTES];
    const int rc = crypto_pwhash_str(out, secret.data(), secret.size(), ops, memory);
    lock.lock();
    --gate.running;
    gate.free.notify_one();
    // Thrown after the slot is given back, or each failed hash would narrow the gate for good.
    if (rc != 0) throw std::bad_alloc();
    return out;
}

} // namespace

bool secrets_start() {
    return sodium_init() >= 0;
}

std::string hash_password(const std::string& password) {
    return hash_with(password, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                     crypto_pwhash_MEMLIMIT_INTERACTIVE);
}

std::string hash_pin(const std::string& pin) {
    return hash_with(pin, 2, 19u << 20);
}

bool check_password(const std::string& stored, const std::string& password) {
    if (stored.size() >= crypto_pwhash_STRBYTES) return false;
    std::unique_lock lock(gate.mutex);
    gate.free.wait(lock, [] { return gate.running < max_hashes; });
    ++gate.running;
    lock.unlock();
    // The cost and salt are read from stored itself, so password and PIN hashes are both checked
    // here.
    const bool ok = crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
    lock.lock();
    --gate.running;
    gate.free.notify_one();
    return ok;
}

std::string new_token() {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char text[sodium_base64_ENCODED_LEN(32, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
    sodium_bin2base64(text, sizeof text, bytes, sizeof bytes,
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    return text;
}

std::string token_hash(const std::string& token) {
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return hex;
}

std::string new_join_code() {
    static const char letters[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    std::string code;
    // sizeof counts the closing NUL, so 1 is taken off: the draw is even over 31 characters.
    for (int i = 0; i < 6; ++i) code += letters[randombytes_uniform(sizeof letters - 1)];
    return code;
}

bool same_secret(const std::string& a, const std::string& b) {
    // The sizes must match first, because sodium_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace takorin_class
