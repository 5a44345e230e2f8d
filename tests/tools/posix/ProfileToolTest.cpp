// The built quillbell-profile, run as a separate process on the test's store files, seen
// through the profile discovery and the mail session's own reading of profiles.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "mapi/ProfileDiscovery.h"
#include "platform/posix/mail/MailProfile.h"
#include "support/RawRegistry.h"
#include "support/TestRegistry.h"

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class ProfileTool : public ::testing::Test {
protected:
    std::string read(const std::string& name) {
        std::ifstream stream(registry.scratchDir() / name);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    // Runs the tool built beside the test executables with `input` as its standard input.
    ToolRun run(const std::vector<std::string>& args, const std::string& input = "") {
        std::ofstream(registry.scratchDir() / "stdin") << input;
        std::string command =
            fs::read_symlink("/proc/self/exe").parent_path() / "quillbell-profile";
        for (const auto& arg : args) {
            command += " '" + arg + "'";  // no test argument holds a quote
        }
        const fs::path dir = registry.scratchDir();
        command += " <'" + (dir / "stdin").string() + "' >'" + (dir / "stdout").string() + "' 2>'" +
                   (dir / "stderr").string() + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("stdout"), read("stderr")};
    }

    testsupport::ScopedTestRegistry registry;
};

TEST_F(ProfileTool, WritesProfilesThatTheDiscoveryListsAndTheSessionReads) {
    ASSERT_EQ(
        run({"add", "Büro Ärger", "maildir:///srv/mail/work", "imap://bob@mail.example:1993/"},
            "pa55 word\n")
            .status,
        0);
    ASSERT_EQ(run({"add", "Local mail", "maildir:///home/a/Maildir"}).status, 0);
    ASSERT_EQ(run({"default", "Local mail"}).status, 0);

    std::vector<std::string> names;
    std::string defaultName;
    mapi::ListProfiles(names, defaultName);
    EXPECT_EQ(names, (std::vector<std::string>{"Büro Ärger", "Local mail"}));
    EXPECT_EQ(defaultName, "Local mail");
    EXPECT_EQ(run({"list"}).out, "Büro Ärger\nLocal mail (default)\n");

    const auto stores = mail::readProfile("Büro Ärger");
    ASSERT_TRUE(stores.has_value());
    ASSERT_EQ(stores->size(), 2u);
    EXPECT_EQ((*stores)[0].name, "work");
    EXPECT_EQ((*stores)[1].account, "bob");
    EXPECT_EQ((*stores)[1].password, "pa55 word");
    const auto stored = testsupport::getRaw(
        platform::kHkeyCurrentUser,
        mapi::GetProfilesKeyPath() + "\\" + mapi::EncodeProfileName("Büro Ärger"),
        "StorePassword2");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->bytes.size(), std::string("pa55 word").size() + 1);
    EXPECT_EQ(stored->bytes.find("pa55"), std::string::npos);

    // Adding again replaces the stores; removing the default removes the default too.
    ASSERT_EQ(run({"add", "Büro Ärger", "maildir:///srv/other"}).status, 0);
    EXPECT_EQ(mail::readProfile("Büro Ärger")->size(), 1u);
    ASSERT_EQ(run({"remove", "Local mail"}).status, 0);
    EXPECT_EQ(run({"list"}).out, "Büro Ärger\n");
    EXPECT_FALSE(mail::readProfile("Local mail").has_value());
}

TEST_F(ProfileTool, RefusesBadCommandsWithOneLineAndWritesNothing) {
    const std::vector<std::vector<std::string>> refused = {
        {},
        {"add", "Work"},
        {"add", "Work", "imap://bob:secret@host/"},
        {"add", "Work", "maildir:relative"},
        {"add", "Work", "pop3://bob@host/"},
        {"add", "Work", "imap://bob@host:99999/"},
        {"add", "Work", "imap://bob@host/"},  // no password on the input
        {"default", "Nobody"},
        {"remove", "Nobody"},
    };
    for (const auto& args : refused) {
        const ToolRun result = run(args);
        EXPECT_EQ(result.status, 1) << ::testing::PrintToString(args);
        EXPECT_EQ(result.err.rfind("ERROR: ", 0), 0u) << result.err;
        EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
    }
    EXPECT_FALSE(mail::readProfile("Work").has_value());
}

}  // namespace
