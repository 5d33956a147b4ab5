// The class's database: SQLite in one file (the default) or a PostgreSQL server that several
// server processes share. Every statement is prepared with its values bound apart from its
// text; the text says ? for each value and the PostgreSQL side numbers them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct pg_conn;

namespace takorin_class {

// A failure of the database itself (not of a request): the server answers 503.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class StoreKind { sqlite, postgres };

struct Store {
    StoreKind kind = StoreKind::sqlite;
    std::string target; // the file, or the postgresql:// address
    sqlite3* lite = nullptr;
    pg_conn* pg = nullptr;
    std::vector<std::pair<std::string, void*>> prepared; // statement text -> SQLite statement
    std::vector<std::string> pg_prepared;                // statement texts PostgreSQL has
};

using Value = std::variant<int64_t, std::string>;
using Row = std::vector<std::string>; // a NULL reads as ""

struct Rows {
    std::vector<Row> rows;
    int64_t changed = 0; // rows an INSERT, UPDATE or DELETE changed
};

// The kind a --db argument names: a postgresql:// (or postgres://) address, else a file.
StoreKind store_kind(const std::string& target);
// Opens the database (SQLite: creates the file, WAL mode, foreign keys) and brings its
// schema to the program's version. Throws StoreError with a message for the user.
void store_open(Store& store, const std::string& target);
void store_close(Store& store);

Rows store_run(Store& store, const char* sql, std::initializer_list<Value> values = {});
Rows store_run(Store& store, const char* sql, const std::vector<Value>& values);
// A transaction: store_begin takes the write lock at once (SQLite's IMMEDIATE), so that two
// writers never deadlock; commit returns once the change is on the disk.
void store_begin(Store& store);
void store_commit(Store& store);
void store_rollback(Store& store);

// The schema version this program writes, and the one the database holds.
constexpr int schema_version = 2;
int store_version(Store& store);

// A consistent copy of a SQLite database while servers write it (SQLite's online backup),
// written beside FILE and renamed over it when whole. Throws StoreError.
void store_backup(const std::string& db_file, const std::string& copy_file);

int64_t to_int(const std::string& text);

} // namespace takorin_class
