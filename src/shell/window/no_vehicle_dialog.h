#pragma once

#include "ui/dialog.h"

namespace karvon {

/// Explains that a command needs a vehicle. It is accepted only by its link to the vehicles window.
class TfmNevybranoVozidlo : public Dialog {
public:
    explicit TfmNevybranoVozidlo(QWidget* parent);
};

} // namespace karvon
