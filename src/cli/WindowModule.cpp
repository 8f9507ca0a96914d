#include "WindowModule.h"

#include <QCoreApplication>
#include <dlfcn.h>
#include <filesystem>
#include <memory>

namespace kf::cli {

namespace {

QString lastLoaderError() {
    const char* reason = dlerror();
    return reason ? QString::fromLocal8Bit(reason) : QString();
}

std::filesystem::path modulePath() {
    // The program's own file, symbolic links resolved: a link to it elsewhere still finds the
    // module beside the real program.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw WindowModuleError(QString::fromLocal8Bit(error.message()));
    return program.parent_path() / KF_WINDOW_MODULE;
}

struct ModuleCloser {
    void operator()(void* handle) const { dlclose(handle); }
};

const WindowModule& load() {
    const std::filesystem::path path = modulePath();
    // Every symbol bound now: a module that does not fit this program is refused here, with the
    // loader's reason, rather than ending the process at the first call that needs the symbol.
    std::unique_ptr<void, ModuleCloser> handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL));
    if (!handle)
        throw WindowModuleError(lastLoaderError());
    void* symbol = dlsym(handle.get(), windowModuleSymbol);
    if (!symbol)
        throw WindowModuleError(lastLoaderError());
    // Never closed once found: the window's objects, and Qt's hold on the module's code, last
    // until the process ends.
    handle.release();
    return *reinterpret_cast<decltype(&kf_window_module)>(symbol)();
}

} // namespace

WindowModuleError::WindowModuleError(const QString& systemReason)
    : Error(QCoreApplication::translate("kf::cli", "the window's module could not be loaded: %1")
                .arg(systemReason)) {}

const WindowModule& openWindowModule() {
    // A failure is not kept: the next call tries again and says why again.
    static const WindowModule* opened = nullptr;
    if (!opened)
        opened = &load();
    return *opened;
}

} // namespace kf::cli
