// Passwords, PINs and tokens, all through libsodium: Argon2id for what a person chooses,
// random tokens stored only as their hashes, comparisons in constant time.
#pragma once
#include <string>

namespace takorin_class {

// False when libsodium cannot start (no source of randomness).
bool secrets_start();

// Argon2id strings with their parameters and salt. A teacher's password takes libsodium's
// interactive cost (64 MiB, about 70 ms); a learner's 4-digit PIN, which only guards
// against classmates and is limited per learner, a lighter one (19 MiB).
std::string hash_password(const std::string& password);
std::string hash_pin(const std::string& pin);
bool check_password(const std::string& stored, const std::string& password);

// A new random token (32 bytes, URL-safe base64) and the hash under which it is stored, so
// that a copy of the database gives no one a session.
std::string new_token();
std::string token_hash(const std::string& token);
// A short code a class joins with: 6 letters and digits without look-alikes (0 O 1 I L).
std::string new_join_code();
bool same_secret(const std::string& a, const std::string& b);

} // namespace takorin_class
