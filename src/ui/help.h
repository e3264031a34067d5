#pragma once

#include <QString>

class QWidget;

// The pages of the product's web site, in the user's language.
namespace karvon {

/// Only the Czech and Slovak pages have anchors.
void OpenHelp(QWidget* parent, const QString& anchor = {});
void OpenProductPage(QWidget* parent);

} // namespace karvon
