#pragma once

#include "ui/dialog.h"

namespace karvon {

/// The product's name, version, web site and the system it runs on.
class TfmAbout : public Dialog {
public:
    explicit TfmAbout(QWidget* parent);

private:
    void addHeader();
    void addInformation();
    void addButtons();
    void btnKopirovatClick();
};

} // namespace karvon
