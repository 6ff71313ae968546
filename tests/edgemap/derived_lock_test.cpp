// Locks that another module derives from the exported lock classes. That module is linked against
// the plug-in and loaded at run time; its locks reach this side only as the lock interface, and
// their class identity must still lead back to the plug-in's classes.
#include <gtest/gtest.h>

#include "edgemap/os_mutex.h"
#include "lock_helpers.h"
#include "loader.h"

namespace {

using OsMng::CSuperMutex;

class DerivedLocks : public ::testing::Test {
protected:
    void SetUp() override {
        // LoadLibraryA as the host calls it, but with the loader's report, which names any symbol the
        // plug-in fails to export.
        const ModuleLoadResult loaded = LoadModule(LOCK_CLIENT_PATH);
        ASSERT_NE(loaded.module, nullptr) << loaded.error;
        client = loaded.module;
        depth = Export<int (*)(CSuperMutex*)>("CountingMutexDepth");
    }
    void TearDown() override {
        if (client) {
            EXPECT_TRUE(FreeLibrary(client));
        }
    }
    template <typename Proc>
    Proc Export(const char* name) {
        const auto proc = reinterpret_cast<Proc>(GetProcAddress(client, name));
        EXPECT_NE(proc, nullptr) << name;
        return proc;
    }

    HMODULE client = nullptr;
    int (*depth)(CSuperMutex*) = nullptr;
};

TEST_F(DerivedLocks, MutexDerivedFromCMutexKeepsItsExclusionAndCastsBack) {
    CSuperMutex* lock = Export<CSuperMutex* (*)()>("CreateCountingMutex")();
    lock->lock();
    EXPECT_TRUE(lock->trylock()) << "the plug-in's mutex re-enters for its owner";
    EXPECT_EQ(depth(lock), 2) << "the module's overrides ran";
    EXPECT_FALSE(TryFromOtherThread(*lock));
    lock->unlock();
    lock->unlock();
    EXPECT_EQ(depth(lock), 0);
    EXPECT_TRUE(TryFromOtherThread(*lock));

    EXPECT_NE(dynamic_cast<OsMng::CGenericMutex*>(lock), nullptr);
    EXPECT_EQ(dynamic_cast<OsMng::CCriticalSection*>(lock), nullptr);
    OsMng::CMutex* mutex = dynamic_cast<OsMng::CMutex*>(lock);
    ASSERT_NE(mutex, nullptr);
    delete mutex;  // the module's destructor, then the plug-in's, which closes the mutex
}

TEST_F(DerivedLocks, LockDerivedFromCGenericMutexIsAllTheModulesOwn) {
    CSuperMutex* lock = Export<CSuperMutex* (*)()>("CreateFlagLock")();
    EXPECT_NE(dynamic_cast<OsMng::CGenericMutex*>(lock), nullptr);
    EXPECT_EQ(dynamic_cast<OsMng::CMutex*>(lock), nullptr);
    EXPECT_EQ(depth(lock), -1) << "the module tells its own classes apart";

    lock->lock();
    EXPECT_FALSE(lock->trylock()) << "the module's flag does not re-enter";
    EXPECT_FALSE(TryFromOtherThread(*lock));
    lock->unlock();
    EXPECT_TRUE(TryFromOtherThread(*lock));
    Export<void (*)(CSuperMutex*)>("DestroyFlagLock")(lock);
}

}  // namespace
