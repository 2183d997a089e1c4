#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"
#include "runtime/native/NativeSide.h"

namespace rt {

// An open extension: calls go to its native side by function name with
// positional arguments, synchronously. Native sides are installed per
// extension id; an id with none installed opens a context that answers null
// to every call and ignores it, so a build without the extension still runs.
class ExtensionContext : public EventDispatcher {
public:
    using Factory = std::function<std::unique_ptr<NativeSide>(const std::string& contextType)>;

    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType);
    // Replaces what later createExtensionContext calls with this id open.
    static void installNativeSide(const std::string& extensionId, Factory factory);
    static void uninstallNativeSide(const std::string& extensionId);

    NativeValue call(const std::string& function, const NativeArguments& args = {});

    const std::string& extensionId() const { return m_extensionId; }
    const std::string& contextType() const { return m_contextType; }
    bool hasNativeSide() const { return m_native != nullptr; }

    ExtensionContext(std::string extensionId, std::string contextType, std::unique_ptr<NativeSide> native);

private:
    static std::map<std::string, Factory>& factories();

    std::string m_extensionId;
    std::string m_contextType;
    std::unique_ptr<NativeSide> m_native;
};

} // namespace rt
