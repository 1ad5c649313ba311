#include "platform/core/shared_library.hpp"

#include <dlfcn.h>

#include <utility>

namespace rl {

namespace {

std::string loaderError() {
    const char* why = dlerror();
    return why != nullptr ? why : "unknown reason";
}

}  // namespace

std::optional<SharedLibrary> SharedLibrary::open(const std::string& soname, std::string& error) {
    // RTLD_LAZY: the library's own calls into what it pulls in are bound as
    // they are first made, as for a linked library; binding them all now
    // costs a window's start some millions of instructions more than
    // linking did. The functions the game calls are looked up at once
    // (find). RTLD_LOCAL: its symbols stay out of the look-up of everything
    // loaded after it; RTLD_NODELETE: see the header.
    void* handle = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        error = "cannot load " + soname + ": " + loaderError();
        return std::nullopt;
    }
    return SharedLibrary(handle, soname);
}

SharedLibrary::~SharedLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), soname_(std::move(other.soname_)) {}

SharedLibrary& SharedLibrary::operator=(SharedLibrary&& other) noexcept {
    if (this != &other) {
        if (handle_ != nullptr) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        soname_ = std::move(other.soname_);
    }
    return *this;
}

void* SharedLibrary::symbol(const char* name, std::string& error) const {
    dlerror();  // a null symbol is told from a missing one only by dlerror
    void* address = dlsym(handle_, name);
    if (address == nullptr) error = soname_ + " has no " + name + ": " + loaderError();
    return address;
}

}  // namespace rl
