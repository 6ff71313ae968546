// The ray caster's library builds its acceleration structure with a task library's own threads.
// Neither library is built for the thread checker, so it cannot see their synchronisation and
// would report their own work as races: accesses made from inside them are left unchecked. Our
// code's own accesses, our workers' included, stay checked.
#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libtbb.so\n"
           "called_from_lib:libembree3.so\n"
           "race:libtbb.so\n"
           "race:libembree3.so\n";
}
#endif
