#pragma once

#include "foundation/common/settings/general.h"
#include "foundation/lang/texts.h"
#include "ui/prompts.h"

// Questions that a stray Enter must not agree to: their default answer is No.
namespace karvon {

inline bool AskYesNo(QWidget* parent, const QString& title, const QString& question) {
    return Ask(parent, {.kind = Message::Kind::Question,
                        .text = question,
                        .title = title,
                        .buttons = {lng::Buttons("Yes"), lng::Buttons("No")},
                        .defaultButton = 1}) == 0;
}

/// True at once when the settings say not to ask.
inline bool ConfirmDelete(QWidget* parent, const QString& question = lng::Dialogs("DeleteRecordQuestion")) {
    return !settings::ConfirmDeletion.get() || AskYesNo(parent, lng::Dialogs("ConfirmRecordDeletion"), question);
}

} // namespace karvon
