#pragma once
// A shared library opened at run time (dlopen), for the few that only some
// runs need: a start that never uses one does not pay the loader for it and
// for everything it pulls in.
//
// Once opened, a library stays mapped until the process ends, even after
// its last SharedLibrary closes: what it pulls in (sound decoders, glib, a
// sound server's client) may leave threads and exit handlers behind that
// must not outlive their code. Opening it again is then only a look-up.

#include <optional>
#include <string>

namespace rl {

class SharedLibrary {
public:
    // `soname` is looked up as the loader looks up a linked library (the
    // versioned name, such as "libSDL2_mixer-2.0.so.0"). Nothing, with the
    // loader's reason in `error`, when it cannot be opened.
    static std::optional<SharedLibrary> open(const std::string& soname, std::string& error);
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Sets `function` to the library's function `name`; false, with the
    // reason in `error` (and `function` null), when it has none of that name.
    // `F` must be the function's own pointer type: nothing can check it.
    template <class F>
    bool find(const char* name, F& function, std::string& error) const {
        function = reinterpret_cast<F>(symbol(name, error));
        return function != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string soname) : handle_(handle), soname_(std::move(soname)) {}
    void* symbol(const char* name, std::string& error) const;

    void* handle_ = nullptr;
    std::string soname_;
};

}  // namespace rl
