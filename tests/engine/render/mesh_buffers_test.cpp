/*
 * Checks how a mesh spreads its vertex data over GPU buffers, first through the layout it reports
 * and then by reading the bytes back. A second test replaces a mesh's data and compares the
 * buffers handed out before and after.
 */
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "gpu_readback.h"
#include "stage.h"

namespace engine {
namespace {

using MeshBuffersTest = Stage;

TEST_F(MeshBuffersTest, EachValueHasItsStreamOffsetAndFormat) {
    MeshData data = PrimitiveMesh(PrimitiveType::Quad)->Data();
    data.colors.assign(4, {10, 20, 30, 40});
    // Without tangents, stream 0 holds just position and normal: 12 + 12 = 24 bytes a vertex.
    data.tangents.clear();
    const auto mesh = New<Mesh>(data);
    struct Case {
        VertexAttribute attribute;
        int stream, offset;
        VertexAttributeFormat format;
    };
    // In stream 1 the color takes four bytes, so the coordinates start at 4 and the stride is 4 +
    // 8 = 12.
    const Case cases[] = {
        {VertexAttribute::Position, 0, 0, VertexAttributeFormat::Float32},
        {VertexAttribute::Normal, 0, 12, VertexAttributeFormat::Float32},
        {VertexAttribute::Color, 1, 0, VertexAttributeFormat::UNorm8},
        {VertexAttribute::TexCoord0, 1, 4, VertexAttributeFormat::Float32},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(int(expected.attribute));
        EXPECT_TRUE(mesh->HasVertexAttribute(expected.attribute));
        EXPECT_EQ(mesh->GetVertexAttributeStream(expected.attribute), expected.stream);
        EXPECT_EQ(mesh->GetVertexAttributeOffset(expected.attribute), expected.offset);
        EXPECT_EQ(mesh->GetVertexAttributeFormat(expected.attribute), expected.format);
    }
    EXPECT_FALSE(mesh->HasVertexAttribute(VertexAttribute::Tangent));
    // What the mesh lacks is reported, not thrown: stream -1, stride 0 or a null buffer.
    EXPECT_EQ(mesh->GetVertexAttributeStream(VertexAttribute::TexCoord1), -1);
    EXPECT_EQ(mesh->GetVertexBufferStride(0), 24);
    EXPECT_EQ(mesh->GetVertexBufferStride(1), 12);
    EXPECT_EQ(mesh->GetVertexBufferStride(2), 0);
    EXPECT_EQ(mesh->GetVertexBuffer(2), nullptr);

    // The second vertex's texture coordinate, where the layout says it is.
    const Ref<GraphicsBuffer> stream = mesh->GetVertexBuffer(1);
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->Stride(), 12);
    const auto bytes = ReadBack<std::byte>(*stream);
    Vector2 uv;
    // Vertex 1 starts at byte 12, so its coordinates are at 16 and its alpha, 40, at 15. Copying
    // avoids reading a Vector2 through a byte pointer.
    std::memcpy(&uv, &bytes[12 + 4], sizeof uv);
    EXPECT_EQ(uv, data.uvs[1]);
    EXPECT_EQ(std::to_integer<int>(bytes[12 + 3]), 40);
}

TEST_F(MeshBuffersTest, NewDataGetsNewMemory) {
    const auto mesh = New<Mesh>(PrimitiveMesh(PrimitiveType::Quad)->Data());
    const Ref<GraphicsBuffer> before = mesh->GetVertexBuffer(0);
    // Asking twice without a change in between gives the same memory, which makes the difference
    // after SetData meaningful.
    EXPECT_TRUE(before->SameMemory(*mesh->GetVertexBuffer(0)));
    mesh->SetData(PrimitiveMesh(PrimitiveType::Cube)->Data());
    const Ref<GraphicsBuffer> after = mesh->GetVertexBuffer(0);
    EXPECT_FALSE(before->SameMemory(*after));
    EXPECT_EQ(after->Count(), mesh->VertexCount());
}

}  // namespace
}  // namespace engine
