// A shared library that stands in for one the game loads when first needed
// (built under that library's soname, into a folder of its own), but has
// none of its functions: tests put its folder first on LD_LIBRARY_PATH to
// see what the game does when the library it finds is not the one it wants.

extern "C" int ridgeline_stand_in_library() { return 0; }
