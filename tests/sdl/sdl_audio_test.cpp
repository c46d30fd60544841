/*
 * Checks how SdlAudio gives audio sources their mixer channels, using SDL's dummy driver so that
 * no sound hardware is needed. Tests set a clip on an AudioSource, call Play, Stop or Refresh, and
 * read the outcome from SdlAudio and, in places, from SDL_mixer itself. The driver hint has to be
 * set before Open, and a test is skipped where the device cannot be opened. One test plays before
 * Open and needs PlayWaiting afterwards to start what was held back.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "offscreen_engine.h"
#include "platform/media.h"

namespace {
// Plays into SDL's silent driver, so channels run as on a device.
class SdlAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!audio.Open()) GTEST_SKIP() << "no audio driver: " << audio.Problem();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
  // The source keeps a pointer to the clip, so the clip must outlive it; the fixture's own clips
  // do.
  AudioSource Source(const AudioClip& clip) {
    AudioSource s;
    s.clip = &clip;
    return s;
  }
  SdlAudio audio;
  AudioClip click{"click"}, drop{"drop"}, music{"music", true};
};

int PlayingChannels(const SdlAudio& audio, std::initializer_list<const AudioSource*> sources) {
  int playing = 0;
  for (const AudioSource* s : sources) playing += audio.IsPlaying(*s);
  return playing;
}

TEST_F(SdlAudioTest, StartingAClipCutsOffTheSourcesLastOne) {
  AudioSource effects = Source(music);
  audio.Play(effects);
  int channel = audio.ChannelOf(effects);
  effects.clip = &drop;
  audio.Play(effects);
  EXPECT_EQ(audio.ChannelOf(effects), channel);
  EXPECT_TRUE(audio.IsPlaying(effects));
  // Channel -1 asks SDL_mixer for the number of all playing channels, so 1 rules out a second one
  // still running.
  EXPECT_EQ(Mix_Playing(-1), 1) << "the music is gone, the drop plays";
}

TEST_F(SdlAudioTest, SourcesPlayTogetherOnTheirOwnChannels) {
  AudioSource bed = Source(music), effects = Source(click);
  audio.Play(bed);
  audio.Play(effects);
  EXPECT_NE(audio.ChannelOf(bed), audio.ChannelOf(effects));
  EXPECT_EQ(PlayingChannels(audio, {&bed, &effects}), 2);
  audio.Stop(bed);
  EXPECT_FALSE(audio.IsPlaying(bed));
  EXPECT_TRUE(audio.IsPlaying(effects));
}

TEST_F(SdlAudioTest, MutedSourcePlaysSilentlyAndFollowsItsSwitches) {
  OffscreenEngine game(90, 160);  // Refresh looks the sources up in the scene
  game.GetEngine().RegisterScene("S", [](Scene&) {});
  game.GetEngine().LoadScene("S");
  game.GetEngine().ApplyPendingSceneLoad();
  auto* bed = game.GetEngine().CreateObject("Music")->AddComponent<AudioSource>();
  bed->clip = &music;
  bed->mute = true;
  audio.Play(*bed);
  EXPECT_TRUE(audio.IsPlaying(*bed));
  // A volume of -1 only reads the channel's volume and changes nothing.
  EXPECT_EQ(Mix_Volume(audio.ChannelOf(*bed), -1), 0);
  bed->mute = false;
  bed->volume = 0.5f;
  audio.Refresh(game.GetEngine());
  // MIX_MAX_VOLUME is 128, so half volume reads back as 64.
  EXPECT_EQ(Mix_Volume(audio.ChannelOf(*bed), -1), MIX_MAX_VOLUME / 2);
  audio.Stop(*bed);
}

TEST_F(SdlAudioTest, LoopingClipKeepsPlaying) {
  // Both sources share one clip, so only the source's own `loop` can make the difference after 400
  // ms.
  AudioSource once = Source(click), looping = Source(click);
  looping.loop = true;
  audio.Play(once);
  audio.Play(looping);
  SDL_Delay(400);  // a click lasts 60 ms
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looping));
}

// The page opens the device at the first touch: the music bed asked for
// before then starts with it, unless it was stopped or left the scene.
TEST(SdlAudioOpenedLate, LoopsAskedForBeforeTheDeviceOpensStartWithIt) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  OffscreenEngine game(90, 160);
  Engine& engine = game.GetEngine();
  engine.RegisterScene("S", [](Scene&) {});
  engine.LoadScene("S");
  engine.ApplyPendingSceneLoad();
  AudioClip click{"click"}, music{"music", true};
  auto source = [&](const AudioClip& clip) {
    auto* s = engine.CreateObject(clip.name)->AddComponent<AudioSource>();
    s->clip = &clip;
    return s;
  };
  // Three of the sources share the music clip, so what sets them apart is only what happens before
  // Open: one is left alone, one stopped, one destroyed. `gone` is not touched again after
  // Destroy.
  AudioSource *bed = source(music), *stopped = source(music), *gone = source(music), *once = source(click);
  SdlAudio audio;
  for (AudioSource* s : {bed, stopped, gone, once}) audio.Play(*s);
  audio.Stop(*stopped);
  engine.Destroy(gone->gameObject);
  if (!audio.Open()) GTEST_SKIP() << "no audio driver: " << audio.Problem();
  EXPECT_FALSE(audio.IsPlaying(*bed)) << "nothing plays before it is asked to";
  audio.PlayWaiting(engine);
  EXPECT_TRUE(audio.IsPlaying(*bed));
  EXPECT_EQ(Mix_Playing(-1), 1) << "only the bed: not the stopped, the destroyed or the short clip";
  audio.Stop(*bed);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
}  // namespace
