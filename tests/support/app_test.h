#pragma once

#include "support/printers.h"
#include "support/scripted_user.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace karvon::test {

/// A fresh program: an empty data folder, default settings, English texts, the Czech locale ("1 234,50" with a no-break
/// space, "15.06.2026", "Kč"), and the clock stopped at noon on 15 June 2026.
class AppTest : public testing::Test {
protected:
    AppTest();

    /// A path in the data folder.
    QString path(const QString& name) const { return folder_.filePath(name); }

    ScriptedUser user_;

private:
    QTemporaryDir folder_;
};

} // namespace karvon::test
