#pragma once
// A fresh world with a small catalogue served in place of "GameFile" and the persistent
// controller created from it.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <engine/core/GameObject.h>
#include <game/data/Controller.h>
#include <game/data/Resources.h>

#include "game/GameWorld.h"

namespace qm::test {

// Two grounds; the deer is hunted in both (open from level 0 in ground 0, level 5 in ground 1),
// the bear only in ground 1 from level 3. Mode 0 has 30 levels alternating grounds, mode 1 has 2.
inline std::string SmallCatalogue() {
    std::string levels;
    for (int i = 0; i < 30; ++i) {
        levels += "<Level><Name>L" + std::to_string(i) + "</Name><MapID>" + std::to_string(i % 2) + "</MapID><Card>" +
                  std::to_string(i % 2) + "</Card></Level>";
    }
    std::string rungs;
    for (int r = 0; r < 5; ++r) {
        rungs += "<WeaponUpgrade><Power>" + std::to_string(10 + r) + ".5</Power><Zoom>2</Zoom><Accuracy>50</Accuracy>"
                 "<ClipSize>5</ClipSize><InfraredTime>3</InfraredTime><Price>" + std::to_string(r * 100) +
                 "</Price><ID>" + std::to_string(r) + "</ID></WeaponUpgrade>";
    }
    return R"(<?xml version="1.0"?>
<Data>
  <Cards>
    <Card><Name>Deer</Name><ID>0</ID><TotalLevels>3</TotalLevels><Health>100</Health><Xp>5</Xp>
      <Environments><int>0</int><int>1</int></Environments><UnlockedRank><int>0</int><int>5</int></UnlockedRank>
      <Description>d</Description><Unknown>skipped</Unknown></Card>
    <Card><Name>Bear</Name><ID>1</ID><TotalLevels>2</TotalLevels>
      <Environments><int>1</int></Environments><UnlockedRank><int>3</int></UnlockedRank></Card>
  </Cards>
  <Environments>
    <Environment><Name>Forest</Name><UnlockedRank>0</UnlockedRank></Environment>
    <Environment><Name>Plain</Name><UnlockedRank>1</UnlockedRank></Environment>
  </Environments>
  <Weapons>
    <Weapon><Name>Rifle</Name><ID>1</ID><Price>1500</Price><Upgrades>)" + rungs + R"(</Upgrades></Weapon>
    <Weapon><Name>Hawk</Name><ID>2</ID><Price>0</Price><Upgrades>)" + rungs + R"(</Upgrades></Weapon>
  </Weapons>
  <Packs>
    <Pack><Name>Cash</Name><ID>0</ID><Value>500</Value><Price>1</Price><PriceID>3</PriceID></Pack>
    <Pack><Name>No ads</Name><ID>14</ID><Value>1</Value><Price>3</Price><PriceID>3</PriceID></Pack>
  </Packs>
  <Modes>
    <Mode><Name>Normal</Name><Levels>)" + levels + R"(</Levels></Mode>
    <Mode><Name>Short</Name><Levels><Level><MapID>1</MapID><Card>1</Card></Level><Level><MapID>0</MapID><Card>0</Card></Level></Levels></Mode>
  </Modes>
</Data>)";
}

class DataFixture : public GameWorld {
protected:
    explicit DataFixture(std::string catalogue = SmallCatalogue()) { MakeController(std::move(catalogue)); }
};

} // namespace qm::test
