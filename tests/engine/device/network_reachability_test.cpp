/*
 * Feeds NetworkReachability a folder tree shaped like /sys/class/net and rewrites its files to
 * imitate interfaces going up and down. The static ReadInterfaces gives the kind for one moment; a
 * monitor object reads at construction, then again each time Update has gathered a full interval,
 * and tells its listeners about changes. Fixed modes answer without regard to the folder.
 */
#include "engine/device/network_reachability.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

using engine::NetworkReachability;
using engine::Reachability;

namespace {

// A stand-in for /sys/class/net: one folder per interface with its state files.
void SetInterface(const std::filesystem::path& root, const std::string& name, const std::string& state,
                  int type = 1, bool wireless = false) {
    const auto folder = root / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "operstate") << state << "\n";
    std::ofstream(folder / "type") << type << "\n";
    // Only the state "down" gives carrier 0, so "unknown" counts as having a carrier. A repeated
    // call overwrites these files, but does not remove a wireless folder made earlier.
    std::ofstream(folder / "carrier") << (state == "down" ? 0 : 1) << "\n";
    if (wireless) std::filesystem::create_directories(folder / "wireless");
}

} // namespace

TEST(NetworkReachability, InterfacesThatAreUpGiveTheKind) {
    test_support::TempDir dir;
    const auto root = dir.Path();
    // The loopback interface has a carrier here and still must not count as a connection.
    SetInterface(root, "lo", "unknown", 772);
    EXPECT_EQ(NetworkReachability::ReadInterfaces(root), Reachability::None);
    SetInterface(root, "wwan0", "up", 519);
    EXPECT_EQ(NetworkReachability::ReadInterfaces(root), Reachability::CarrierData);
    // An interface that is down changes nothing. Once wlan0 is up, the local network wins although
    // wwan0 is still up.
    SetInterface(root, "wlan0", "down", 1, true);
    EXPECT_EQ(NetworkReachability::ReadInterfaces(root), Reachability::CarrierData);
    SetInterface(root, "wlan0", "up", 1, true);
    EXPECT_EQ(NetworkReachability::ReadInterfaces(root), Reachability::LocalAreaNetwork);
    EXPECT_EQ(NetworkReachability::ReadInterfaces(dir / "missing"), Reachability::None);
}

TEST(NetworkReachability, EachChangeIsReportedOnceAtThePollInterval) {
    test_support::TempDir dir;
    SetInterface(dir.Path(), "eth0", "down");
    NetworkReachability monitor({"auto", dir.Path(), 2.0});
    EXPECT_EQ(monitor.Current(), Reachability::None);
    std::vector<Reachability> heard;
    monitor.AddListener([&](Reachability r) { heard.push_back(r); });

    SetInterface(dir.Path(), "eth0", "up");
    monitor.Update(1.0);
    EXPECT_TRUE(heard.empty()); // not polled yet
    // The two steps of 1.0 add up to the interval of 2.0, so the change is read now.
    monitor.Update(1.0);
    EXPECT_EQ(heard, std::vector<Reachability>{Reachability::LocalAreaNetwork});
    monitor.Update(2.0); // no change, no report
    EXPECT_EQ(heard.size(), 1u);

    SetInterface(dir.Path(), "eth0", "down");
    // This listener would add CarrierData; its absence from the list below shows that the removal
    // worked.
    auto second = monitor.AddListener([&](Reachability) { heard.push_back(Reachability::CarrierData); });
    monitor.RemoveListener(second);
    monitor.Update(2.0);
    EXPECT_EQ(heard, (std::vector<Reachability>{Reachability::LocalAreaNetwork, Reachability::None}));
    EXPECT_FALSE(monitor.IsReachable());
}

TEST(NetworkReachability, SettingFixesTheAnswer) {
    test_support::TempDir dir;
    SetInterface(dir.Path(), "eth0", "up");
    NetworkReachability none({"none", dir.Path(), 0.1});
    NetworkReachability carrier({"carrier", dir.Path(), 0.1});
    int reports = 0;
    none.AddListener([&](Reachability) { ++reports; });
    // The step is ten times the interval, so a poll would be due, yet a fixed mode reports
    // nothing.
    none.Update(1.0);
    EXPECT_EQ(none.Current(), Reachability::None);
    EXPECT_EQ(carrier.Current(), Reachability::CarrierData);
    EXPECT_EQ(reports, 0);
    // A mode word that is not known behaves like "auto" and reads the interfaces.
    NetworkReachability unknown({"sometimes", dir.Path(), 0.1});
    EXPECT_EQ(unknown.Current(), Reachability::LocalAreaNetwork);
}
