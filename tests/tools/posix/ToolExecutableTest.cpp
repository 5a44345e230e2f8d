// The built quillbell-reg and quillbell-profile, run as processes on the test's store files.

#include <sys/wait.h>

#include <cstdlib>

#include "mapi/ProfileDiscovery.h"
#include "platform/posix/mail/MailProfile.h"
#include "tools/RegToolFixture.h"

namespace regtooltest {
namespace {

namespace fs = std::filesystem;

class ToolExecutable : public RegToolTest {
protected:
    // Runs a tool built beside the test executables, with `input` and no terminal to ask.
    RunResult runProcess(const std::string& tool, const std::vector<std::string>& args,
                         const std::string& input = "") {
        writeFile("stdin", input);
        std::string command = fs::read_symlink("/proc/self/exe").parent_path() / tool;
        for (const auto& arg : args) {
            command += " '" + arg + "'";  // no test argument holds a quote
        }
        command += " <'" + file("stdin") + "' >'" + file("stdout") + "' 2>'" + file("stderr") + "'";
        const int raw = std::system(command.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile("stdout"), readFile("stderr")};
    }
    RunResult profile(const std::vector<std::string>& args, const std::string& input = "") {
        return runProcess("quillbell-profile", args, input);
    }
};

TEST_F(ToolExecutable, RegReportsByOutputAndExitStatusAndLeavesADamagedStoreAlone) {
    ASSERT_EQ(runProcess("quillbell-reg", {"add", kKey, "/v", "LastID", "/d", "7"}).status, 0);
    RunResult result = runProcess("quillbell-reg", {"query", "hkcu\\" + kBase});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, kBaseName + "\n    LastID    REG_SZ    7\n");
    result = runProcess("quillbell-reg", {"query", "HKCU\\Software\\Orvane\\Missing"});
    expectOneLineError(result, "", true);
    EXPECT_EQ(result.err,
              "ERROR: The key HKEY_CURRENT_USER\\Software\\Orvane\\Missing was not found\n");

    platform::installRegistry(nullptr);
    const std::string garbage(4096, 'x');
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(std::getenv("XDG_CONFIG_HOME")) /
                                                    "Orvane" / "Quillbell")) {
        files.push_back(entry.path());
        std::ofstream(entry.path(), std::ios::binary | std::ios::trunc) << garbage;
    }
    ASSERT_FALSE(files.empty());
    result = runProcess("quillbell-reg", {"query", kKey});
    expectOneLineError(result, "", true);
    EXPECT_EQ(result.err.rfind("ERROR: " + kBaseName + ": ", 0), 0u) << result.err;
    for (const auto& path : files) {
        EXPECT_EQ(testsupport::fileBytes(path), garbage) << path;
    }
}

TEST_F(ToolExecutable, ProfileWritesProfilesThatTheDiscoveryListsAndTheSessionReads) {
    ASSERT_EQ(
        profile({"add", "Büro Ärger", "maildir:///srv/mail/work", "imap://bob@mail.example:1993/"},
                "pa55 word\n")
            .status,
        0);
    ASSERT_EQ(profile({"add", "Local mail", "maildir:///home/a/Maildir"}).status, 0);
    ASSERT_EQ(profile({"default", "Local mail"}).status, 0);
    std::vector<std::string> names;
    std::string defaultName;
    mapi::ListProfiles(names, defaultName);
    EXPECT_EQ(names, (std::vector<std::string>{"Büro Ärger", "Local mail"}));
    EXPECT_EQ(defaultName, "Local mail");
    EXPECT_EQ(profile({"list"}).out, "Büro Ärger\nLocal mail (default)\n");

    const auto stores = mail::readProfile("Büro Ärger");
    ASSERT_TRUE(stores.has_value());
    ASSERT_EQ(stores->size(), 2u);
    EXPECT_EQ((*stores)[0].name, "work");
    EXPECT_EQ((*stores)[1].account, "bob");
    EXPECT_EQ((*stores)[1].password, "pa55 word");
    const auto password = testsupport::getRaw(
        platform::kHkeyCurrentUser,
        mapi::GetProfilesKeyPath() + "\\" + mapi::EncodeProfileName("Büro Ärger"),
        "StorePassword2");
    ASSERT_TRUE(password.has_value());
    EXPECT_EQ(password->bytes.size(), std::string("pa55 word").size() + 1);
    EXPECT_EQ(password->bytes.find("pa55"), std::string::npos);

    // Adding again replaces the stores; removing the default removes the default too.
    ASSERT_EQ(profile({"add", "Büro Ärger", "maildir:///srv/other"}).status, 0);
    EXPECT_EQ(mail::readProfile("Büro Ärger")->size(), 1u);
    ASSERT_EQ(profile({"remove", "Local mail"}).status, 0);
    EXPECT_EQ(profile({"list"}).out, "Büro Ärger\n");
    EXPECT_FALSE(mail::readProfile("Local mail").has_value());
}

TEST_F(ToolExecutable, ProfileRefusesBadCommandsWithOneLineAndWritesNothing) {
    // The last "add" has no password on its input.
    // clang-format off
    const std::vector<std::vector<std::string>> refused = {
        {}, {"add", "Work"}, {"add", "Work", "imap://bob:secret@host/"},
        {"add", "Work", "maildir:relative"}, {"add", "Work", "pop3://bob@host/"},
        {"add", "Work", "imap://bob@host:99999/"}, {"default", "Nobody"}, {"remove", "Nobody"},
        {"add", "Work", "imap://bob@host/"}};
    // clang-format on
    for (const auto& args : refused) {
        SCOPED_TRACE(::testing::PrintToString(args));
        expectOneLineError(profile(args));
    }
    EXPECT_FALSE(mail::readProfile("Work").has_value());
}

}  // namespace
}  // namespace regtooltest
