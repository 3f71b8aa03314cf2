#include "scenes/EngineDemoSound.h"

#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "cabin/audio/SoundBank.h"
#include "scenes/demo/DemoEngineSound.h"

void AddEngineDemoSound(cabin::SceneObject& root) {
  cabin::SceneObject& sound = cabin::CreateObject("DemoEngineSound", &root);
  auto& source = sound.AddComponent<cabin::AudioSource>();
  source.clip = cabin::SoundBank::Get(cabin::Sound::Engine);
  source.loop = true;
  source.volume = 0.6f;
  source.playOnAwake = true;
  sound.AddComponent<DemoEngineSound>().engine = &source;
}
