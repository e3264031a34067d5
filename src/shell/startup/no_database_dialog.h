#pragma once

#include "ui/dialog.h"

namespace karvon {

enum class NoDbChoice { Exit, Create, TakeOver, UseElsewhere };

/// Asks what to do when there is no database file. Closing it in any other way means `Exit`.
class TfmNeniDB : public Dialog {
public:
    TfmNeniDB();

    NoDbChoice choice() const { return choice_; }

private:
    NoDbChoice choice_ = NoDbChoice::Exit;
};

} // namespace karvon
