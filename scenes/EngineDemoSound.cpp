/*
 * Puts a looping engine clip on an object under the root and gives DemoEngineSound, on the same
 * object, a pointer to the source it works on.
 */
#include "scenes/EngineDemoSound.h"

#include "cabin/Scene.h"
#include "cabin/audio/AudioSource.h"
#include "scenes/demo/DemoEngineSound.h"
#include "scenes/sound/SoundBank.h"

void AddEngineDemoSound(cabin::SceneObject& root) {
  cabin::SceneObject& sound = cabin::CreateObject("DemoEngineSound", &root);
  auto& source = sound.AddComponent<cabin::AudioSource>();
  source.clip = SoundBank::Get(Sound::Engine);
  source.loop = true;
  source.volume = 0.6f;
  source.playOnAwake = true;
  sound.AddComponent<DemoEngineSound>().engine = &source;
}
