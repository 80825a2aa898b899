// Leaks inside outside libraries that the tests cannot free, read by the leak checker of the sanitizer
// build. libX11 keeps the input context that SDL's X11 driver creates for key translation after
// SDL_Quit; the checker's fast unwinder sees only libX11's own frames of it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\n";
}
