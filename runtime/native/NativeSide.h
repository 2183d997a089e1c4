#pragma once
#include <string>
#include "runtime/native/NativeValue.h"

namespace rt {

// The native half of an extension: the code behind the function names. On a
// device it is the platform's own; here it is a desktop stand-in or, in
// tests, a scripted fake.
class NativeSide {
public:
    virtual ~NativeSide() = default;
    virtual NativeValue call(const std::string& function, const NativeArguments& args) = 0;
};

} // namespace rt
