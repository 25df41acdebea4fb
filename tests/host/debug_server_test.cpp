/*
 * Sends real HTTP requests to the debug server and checks both its answers and what it hands to
 * the host. Uploads arrive in Base64 with name and folder as headers, land on the web server, and
 * are also listed by TakeUploads. Frames arrive in batches and are fetched by TakeFrames.
 */
#include "host/peer/debug_server.h"

#include <gmock/gmock.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>

namespace host {
namespace {

using testing::ElementsAre;

/// The port is fixed, so each process takes a loopback address of its own.
class DebugServerTest : public testing::Test {
protected:
    // The low 16 bits of the process id make the last two parts: 4660 is 0x1234 and gives 18 and
    // 52.
    const std::string address = fmt::format("127.2.{}.{}", getpid() >> 8 & 0xFF, getpid() & 0xFF);
    WebServer web{std::filesystem::temp_directory_path()};
    // Members are built in order of declaration, so address and web must stay above the server
    // that takes them.
    DebugServer server{address, web};
    httplib::Client client{address, DebugServer::kPort};

    Json Upload(const httplib::Headers& headers, const std::string& body) {
        const auto response = client.Post("/uploadFiles", headers, body, "text/plain");
        EXPECT_TRUE(response);
        return response ? Json::parse(response->body) : Json();
    }
};

TEST_F(DebugServerTest, AnUploadIsKeptOnTheWebServerUnderItsFolderAndName) {
    const Json answer =
        Upload({{"file_name", "Sprite_head_1.png"}, {"file_path", "Screenshot"}}, "iVBORw0KGgo=");
    EXPECT_EQ(answer["code"], 0);
    const std::string url = answer["result"];
    EXPECT_TRUE(url.ends_with("/uploads/Screenshot/Sprite_head_1.png")) << url;
    EXPECT_EQ(web.Uploaded(url), "\x89PNG\r\n\x1a\n");
    const auto uploads = server.TakeUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].name, "Sprite_head_1.png");
    EXPECT_EQ(uploads[0].folder, "Screenshot");
    // Twelve Base64 characters with one pad carry 9 - 1 = 8 bytes, so the size counts decoded
    // bytes.
    EXPECT_EQ(uploads[0].bytes, 8u);
    // Taking the uploads also empties the list.
    EXPECT_TRUE(server.TakeUploads().empty());
}

TEST_F(DebugServerTest, AnUploadWithAPathInItsNamesOrNoBase64IsRefusedAndKeepsNothing) {
    struct Case {
        httplib::Headers headers;
        std::string body;
    };
    for (const auto& [headers, body] : std::vector<Case>{
             {{{"file_name", "../../etc/x.png"}, {"file_path", "Screenshot"}}, "Zm9v"},
             {{{"file_name", "x.png"}, {"file_path", "a/b"}}, "Zm9v"},
             {{{"file_name", "x.png"}, {"file_path", ".."}}, "Zm9v"},
             {{{"file_path", "Screenshot"}}, "Zm9v"},
             {{{"file_name", "x.png"}, {"file_path", "Screenshot"}}, "not Base64!"},
         }) {
        const Json answer = Upload(headers, body);
        EXPECT_EQ(answer["code"], 1) << body;
        EXPECT_TRUE(answer["result"].is_null());
    }
    EXPECT_TRUE(server.TakeUploads().empty());
}

TEST_F(DebugServerTest, ABatchOfFramesIsTakenInOrderAndAnsweredWithNone) {
    // The body is a percent-encoded JSON array of strings. The first string holds JSON itself and
    // must come out as text, not parsed.
    const std::string batch = httplib::detail::encode_query_param(R"(["{\"seq\":\"1\"}","two"])");
    const auto response = client.Post("/UnityCall", batch, "text/plain");
    ASSERT_TRUE(response);
    EXPECT_EQ(response->body, "[]");
    EXPECT_THAT(server.TakeFrames(), ElementsAre(R"({"seq":"1"})", "two"));

    const auto garbled = client.Post("/UnityCall", "garbled", "text/plain");
    ASSERT_TRUE(garbled);
    EXPECT_EQ(garbled->status, 400);
    EXPECT_TRUE(server.TakeFrames().empty());
}

TEST(DecodeBase64Test, PaddedOrNotAndNothingElse) {
    EXPECT_EQ(DecodeBase64(""), "");
    EXPECT_EQ(DecodeBase64("Zg=="), "f");
    EXPECT_EQ(DecodeBase64("Zm8="), "fo");
    EXPECT_EQ(DecodeBase64("Zm9v"), "foo");
    EXPECT_EQ(DecodeBase64("Zm9vYg"), "foob");
    EXPECT_EQ(DecodeBase64("+/+/"), "\xfb\xff\xbf");
    // A fifth character brings only 6 bits, too few for a byte. The six above bring 36 bits: four
    // bytes and 4 spare bits.
    EXPECT_EQ(DecodeBase64("Zm9vY"), std::nullopt);
    EXPECT_EQ(DecodeBase64("Zm 9v"), std::nullopt);
}

}  // namespace
}  // namespace host
