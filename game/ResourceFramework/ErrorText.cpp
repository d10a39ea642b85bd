/*
 * Builds the type names and message for a reference count released below zero.
 */
#include "game/ResourceFramework/ErrorText.h"

#include "game/foundation/TypeName.h"

namespace ResourceFramework {

std::string FullTypeName(const std::type_info& type) {
    const std::string name = TypeName(type);
    std::string dotted;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Near the end compare sees only the characters left, so a last character never matches.
        // "A::B" becomes "A.B", the extra ++i skipping the second colon.
        const bool separator = name.compare(i, 2, "::") == 0;
        dotted += separator ? '.' : name[i];
        if (separator) ++i;
    }
    return dotted;
}

std::string LessThanZeroText(const std::type_info& type, const std::string& url) {
    return FullTypeName(type) + ".ReduceReference() less than 0,url:" + url + ".";
}

}  // namespace ResourceFramework
