#pragma once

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

} // namespace karvon
