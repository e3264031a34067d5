#include "foundation/common/error.h"

#include <new>

namespace karvon {

QString ErrorKind(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Error*>(&error))
        return own->kind();
    return dynamic_cast<const std::bad_alloc*>(&error) ? "OutOfMemory" : "InternalError";
}

QString ErrorMessage(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace karvon
