#pragma once

#include "foundation/common/settings/setting.h"
#include "ui/prompts.h"

// What the commands that go online share.
namespace karvon {

/// True when the setting is filled in; otherwise the user is told which one is missing.
bool RequireSetting(QWidget* parent, const Setting<QString>& setting);

/// Opens an http or https address in the default browser, and says so when that fails.
void OpenWebPage(QWidget* parent, const QString& url);

/// Opens the page of the product's web site that is in the user's language.
void OpenSitePage(QWidget* parent, const QString& czech, const QString& slovak, const QString& english);

/// A text that looks and acts like a link.
QLabel* MakeLink(const QString& name, const QString& text, const std::function<void()>& follow);

/// While a request that someone waits for takes longer than a moment, a notice says so and offers to cancel it.
void InstallHttpWaitNotice();

template <typename Job>
auto WithWaitCursor(Job job) {
    const WaitCursor wait;
    return job();
}

} // namespace karvon
