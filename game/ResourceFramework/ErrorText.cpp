#include "game/ResourceFramework/ErrorText.h"

#include "game/foundation/TypeName.h"

namespace ResourceFramework {

std::string FullTypeName(const std::type_info& type) {
    std::string name = TypeName(type);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at))
        name.replace(at, 2, ".");
    return name;
}

std::string LessThanZeroText(const std::type_info& type, const std::string& url) {
    return FullTypeName(type) + ".ReduceReference() less than 0,url:" + url + ".";
}

}  // namespace ResourceFramework
