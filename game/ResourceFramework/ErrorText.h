#pragma once

#include <string>
#include <typeinfo>

namespace ResourceFramework {

// The full name of a type as error texts print it, namespaces joined by dots
// ("ResourceFramework.Resource").
std::string FullTypeName(const std::type_info& type);

// "<type>.ReduceReference() less than 0,url:<url>.": a reference released more often than it
// was taken.
std::string LessThanZeroText(const std::type_info& type, const std::string& url);

}  // namespace ResourceFramework
