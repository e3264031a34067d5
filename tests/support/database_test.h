#pragma once

#include "foundation/db/transaction.h"
#include "support/app_test.h"

namespace karvon::test {

/// A fresh program with a new database, open.
class DatabaseTest : public AppTest {
protected:
    DatabaseTest() { db.create(); }

    db::Connection db{path(db::DatabaseFileName)};
};

} // namespace karvon::test
