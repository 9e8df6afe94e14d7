/*
 * Sets the simulated screen to different sizes and densities and checks the ratio, its change
 * event, the density conversions and the choice between phone and tablet. The event needs a Device
 * in the scene and a frame to run, while the density and diagonal tests call the static functions
 * without creating one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/loop/Simulation.h"
#include "tarvo-tools/core/build/Device.h"

namespace {

using TarvoTools::Core::Build::Device;

class DeviceTest : public ::testing::Test {
protected:
    // The screen is global state, so it is set to the same portrait size before and after each
    // test.
    DeviceTest() { engine::Screen::SetSize(1080, 1920, 420.0f); }
    ~DeviceTest() override { engine::Screen::SetSize(1080, 1920, 420.0f); }

    engine::Simulation sim;
    void CreateDevice() { engine::SceneObject::Create("Device")->AddComponent<Device>(); }
};

TEST_F(DeviceTest, RotatingRaisesOnRatioChangedOnceInTheFirstFrameWithTheNewSize) {
    CreateDevice();
    EXPECT_FLOAT_EQ(Device::Ratio(), 1080.0f / 1920.0f);
    int raised = 0;
    // The handler captures a local counter while the event is static, so it must be removed before
    // the test returns.
    const auto handler = Device::OnRatioChanged().AddListener([&] { ++raised; });
    sim.RunFrames(2);
    EXPECT_EQ(raised, 0);

    engine::Screen::SetSize(1920, 1080, 420.0f);
    sim.RunFrames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_FLOAT_EQ(Device::Ratio(), 1920.0f / 1080.0f);
    sim.RunFrames(3);
    EXPECT_EQ(raised, 1);
    Device::OnRatioChanged().RemoveListener(handler);
}

TEST_F(DeviceTest, ScreenWithoutHeightMeasuresRatioZeroAndRaisesOnlyOnce) {
    CreateDevice();
    int raised = 0;
    const auto handler = Device::OnRatioChanged().AddListener([&] { ++raised; });
    // The ratio becomes 0 instead of the result of a division by zero. It then stays equal from
    // frame to frame, so three frames raise the event just once.
    engine::Screen::SetSize(1080, 0, 420.0f);
    sim.RunFrames(3);
    EXPECT_EQ(Device::Ratio(), 0.0f);
    EXPECT_EQ(raised, 1);
    Device::OnRatioChanged().RemoveListener(handler);
}

TEST_F(DeviceTest, DensityConversionsFallBackTo160WhenNoneIsReported) {
    struct Case {
        float reported;
        float dpi;
    };
    // Zero and negative densities both count as not reported. With 160 the conversion gives about
    // 63 pixels per centimetre, before the down scale is applied.
    for (const Case c : {Case{420.0f, 420.0f}, Case{0.0f, 160.0f}, Case{-3.0f, 160.0f}}) {
        SCOPED_TRACE(c.reported);
        engine::Screen::SetSize(1080, 1920, c.reported);
        EXPECT_FLOAT_EQ(Device::ResolutionDpi(), c.dpi * Device::ResolutionDownScale());
        EXPECT_FLOAT_EQ(Device::PxPerCm(), c.dpi / 2.54f * Device::ResolutionDownScale());
        EXPECT_FLOAT_EQ(Device::FixedTargetDpi(), Device::ResolutionDpi());
    }
}

TEST_F(DeviceTest, DiagonalDecidesPhoneOrTablet) {
    // The diagonal is about 2203 pixels, and at 420 dpi that makes 5.2 inches. The second screen
    // has 2560 pixels at 160 dpi, hence 16 inches.
    EXPECT_FLOAT_EQ(Device::DeviceDiagonal(), std::sqrt(1080.0f * 1080.0f + 1920.0f * 1920.0f));
    EXPECT_TRUE(Device::IsPhone()) << "5.2 inches";
    engine::Screen::SetSize(1536, 2048, 160.0f);
    EXPECT_TRUE(Device::IsTablet()) << "16 inches";
}

}  // namespace
