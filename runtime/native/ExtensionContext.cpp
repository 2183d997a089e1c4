/*
 * Pairs an extension id with the code that answers its calls. Factories wait in a process-wide
 * map; opening a context looks up its id and gives the context a native side of its own, so
 * installing or uninstalling later leaves open contexts as they are.
 */
#include "runtime/native/ExtensionContext.h"

namespace rt {

std::map<std::string, ExtensionContext::Factory>& ExtensionContext::factories() {
    // Allocated once and never destroyed, so it can still be used while other static objects are
    // torn down at exit.
    static auto* f = new std::map<std::string, Factory>();
    return *f;
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::unique_ptr<NativeSide> native)
    : m_extensionId(std::move(extensionId)), m_contextType(std::move(contextType)), m_native(std::move(native)) {}

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType) {
    std::unique_ptr<NativeSide> native;
    auto it = factories().find(extensionId);
    // An empty factory counts as none, since calling an empty std::function throws.
    if (it != factories().end() && it->second) native = it->second(contextType);
    return std::make_shared<ExtensionContext>(extensionId, contextType, std::move(native));
}

void ExtensionContext::installNativeSide(const std::string& extensionId, Factory factory) {
    factories()[extensionId] = std::move(factory);
}

void ExtensionContext::uninstallNativeSide(const std::string& extensionId) { factories().erase(extensionId); }

NativeValue ExtensionContext::call(const std::string& function, const NativeArguments& args) {
    if (!m_native) return {};
    return m_native->call(function, args);
}

} // namespace rt
