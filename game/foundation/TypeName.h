#pragma once

#include <string>
#include <typeinfo>

// Readable C++ names of types ("QX::Foo", "int"), used in error texts and for class matching.
std::string TypeName(const std::type_info& type);
