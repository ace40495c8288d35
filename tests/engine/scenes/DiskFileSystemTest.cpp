#include "engine/assets/DiskFileSystem.h"
#include "engine/core/Errors.h"
#include "engine/core/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <fstream>
#include <string>

namespace {

std::string TempFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp ? tmp : "/tmp";
}

TEST(DiskFileSystem, ReadsUnderItsRootAndFinishesOnTheMainLoop) {
    const std::string name = "melodex-disk-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt";
    {
        std::ofstream(TempFolder() + "/" + name) << "hello";
    }
    engine::HeadlessDriver driver;
    engine::DiskFileSystem files(driver.GetWorld(), TempFolder());
    auto read = files.ReadAsync(name);
    auto missing = files.ReadAsync("no-such-file.txt");
    EXPECT_FALSE(read.IsDone()) << "never inside the call";
    // The reader is a real thread: give it real time between frames.
    driver.RunUntil([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return read.IsDone() && missing.IsDone();
    }, 2500);
    ASSERT_TRUE(read.IsDone());
    EXPECT_EQ(std::string(read.Result().begin(), read.Result().end()), "hello");
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_NE(missing.State()->ErrorMessage().find("no-such-file.txt"), std::string::npos);
    missing.State()->MarkObserved();
    std::remove((TempFolder() + "/" + name).c_str());
}

TEST(DiskFileSystem, WorldAndFilesMayEndInEitherOrder) {
    auto driver = std::make_unique<engine::HeadlessDriver>();
    auto files = std::make_unique<engine::DiskFileSystem>(driver->GetWorld());
    driver.reset();
    files.reset();
    auto driver2 = std::make_unique<engine::HeadlessDriver>();
    auto files2 = std::make_unique<engine::DiskFileSystem>(driver2->GetWorld());
    files2.reset();
    driver2->Step();
}

} // namespace
