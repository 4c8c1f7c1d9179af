# Unity batches: with POPSTACK_UNITY on, the game library and the test programs compile a few
# files at a time as one (CI turns it on: the shared headers are read once per batch instead of
# once per file). Off by default, so that a local edit recompiles just its own file.
option(POPSTACK_UNITY "Compile the game and its tests in unity batches of a few files" OFF)
if(POPSTACK_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()
# Files that compile on their own: their file-local names (an anonymous State, a helper of the
# same name as another file's) would meet those of the files batched with them.
set(POPSTACK_UNITY_ALONE
  src/ads/AdFileDownloader.cpp
  src/content/art/SpriteRewards.cpp
  src/notifications/Demo.cpp
  src/platform/engine/Input.cpp
  src/platform/engine/Pointer.cpp
  src/platform/sdk/LocalNotifications.cpp
  src/platform/sdk/MediationSdk.cpp
  src/platform/sdk/SecondNetworkSdk.cpp
  src/platform/services/Log.cpp
  src/platform/services/Vibration.cpp
  src/platform/services/WebFailureLog.cpp
  src/platform/services/WebRequest.cpp
  src/platform/sim/AnalyticsStandIn.cpp
  src/platform/sim/MediationStandIn.cpp
  src/platform/sim/NotificationToast.cpp
  src/platform/sim/ReviewStandIn.cpp
  src/platform/sim/SecondNetworkStandIn.cpp
  src/runner/GameCompleteUIPanel.cpp
  src/scenes/ChestGamePanel.cpp
  src/scenes/DuelScene.cpp
  src/scenes/LevelSelectionScene.cpp
  tests/e2e/hostile_input_test.cpp
  tests/e2e/notifications_test.cpp
  tests/e2e/reward_payouts_test.cpp
  tests/e2e/stored_edges_test.cpp
  tests/unit/ads_house_ads_test.cpp
  tests/unit/config_test.cpp
  tests/unit/effects_arrow_test.cpp
  tests/unit/effects_fade_test.cpp
  tests/unit/effects_image_fade_test.cpp
  tests/unit/effects_press_test.cpp
  tests/unit/effects_reduced_motion_test.cpp
  tests/unit/effects_scale_test.cpp
  tests/unit/menus_main_menu_test.cpp
  tests/unit/menus_network_panel_test.cpp
  tests/unit/menus_settings_test.cpp
  tests/unit/rewards_chest_game_test.cpp
  tests/unit/rewards_coins_full_test.cpp
  tests/unit/rewards_inbox_test.cpp
  tests/unit/rewards_minigame_test.cpp
  tests/unit/rewards_web_clock_test.cpp
  tests/unit/services_prefs_failure_test.cpp
  tests/unit/services_prefs_test.cpp
  tests/unit/shop_panel_test.cpp
  tests/unit/shop_purchase_test.cpp
  tests/unit/shop_scenes_test.cpp
  tests/unit/state_paired_writes_test.cpp
  tests/unit/web_request_test.cpp
)
list(TRANSFORM POPSTACK_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/)
set_source_files_properties(${POPSTACK_UNITY_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
