#pragma once

namespace karvon::report {

/// The ways in which a list leaves the program.
enum class Format { Csv, Html, Pdf, Xlsx, Print };

} // namespace karvon::report
