/*
 * Checks the device's abilities and the lifetime of GPU buffers, counting live GL objects to see
 * when memory is really freed.
 */
#include "engine/render/graphics_buffer.h"

#include "engine/render/primitives.h"
#include "gpu_readback.h"
#include "stage.h"

namespace engine {
namespace {

using GraphicsBufferTest = Stage;

TEST_F(GraphicsBufferTest, TheDeviceCanDrawShellsFromBuffers) {
    const GraphicsCaps caps = GraphicsCaps::Query();
    EXPECT_TRUE(caps.instancing);
    EXPECT_TRUE(caps.computeShaders);
    EXPECT_GE(caps.maxComputeBufferInputsVertex, 1);
}

TEST_F(GraphicsBufferTest, HandlesShareMemoryThatGoesWithTheLast) {
    const int before = GlObject::LiveCount();
    // A fresh copy of the cube, so no buffer made for the shared mesh can upset the count.
    const auto mesh = New<Mesh>(PrimitiveMesh(PrimitiveType::Cube)->Data());
    const Ref<GraphicsBuffer> first = mesh->GetIndexBuffer(), second = mesh->GetIndexBuffer();
    EXPECT_TRUE(first->SameMemory(*second));
    EXPECT_EQ(GlObject::LiveCount(), before + 1);
    EXPECT_EQ(ReadBack<std::uint32_t>(*second), mesh->Data().indices);

    first->Dispose();
    EXPECT_FALSE(first->IsValid());
    EXPECT_EQ(first->Count(), 0);
    // Disposing one handle empties only that handle; the second still holds the memory.
    EXPECT_EQ(GlObject::LiveCount(), before + 1);
    second->Dispose();
    EXPECT_EQ(GlObject::LiveCount(), before);
}

}  // namespace
}  // namespace engine
