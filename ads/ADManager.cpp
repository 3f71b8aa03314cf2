/*
 * Passes advert moments to the publisher host as plain method names. Every named Show method and
 * ExitGame goes through one of the two ShowAD overloads, which log the name and then call the host
 * with no argument or with one. The success lines after ShowAD mean only that the call returned,
 * as no result is read.
 */
#include "ads/ADManager.h"

#include <vector>

#include "cabin/Log.h"
#include "cabin/Scene.h"
#include "cabin/services/PublisherHost.h"
#include "cabin/services/Services.h"
#include "road/SceneContract.h"

cabin::Ref<ADManager> ADManager::instance;

ADManager& ADManager::Instance() {
  if (ADManager* existing = instance.Get()) return *existing;
  cabin::SceneObject& holder = cabin::CreateObject(ObjectName::ADManager);
  ADManager& bridge = holder.AddComponent<ADManager>();
  // Set here rather than left to Start, so that a second Instance() call made before Start finds
  // this bridge instead of creating another.
  instance = &bridge;
  return bridge;
}

void ADManager::Start() {
  // A bridge placed in a scene takes the slot only when it is empty; an earlier one keeps it.
  if (!instance) instance = this;
  cabin::DontDestroyOnLoad(gameObject());
  cabin::Log("不可删除单例广告类生成完毕");
}

void ADManager::ShowAD(const std::string& str) {
  cabin::Log(str);
  cabin::Services::publisherHost().Call(str, {});
}

void ADManager::ShowAD(const std::string& str, const std::string& arg) {
  cabin::Log(str);
  cabin::Services::publisherHost().Call(str, {arg});
}

void ADManager::ShowYS() {
  ShowAD("ShowYS");
  cabin::Log("原生调用成功");
}

void ADManager::ShowCtrl() {
  ShowAD("ShowCtrl");
  cabin::Log("ShowCtrl调用成功");
}

void ADManager::ShowPause() {
  ShowAD("ShowPause");
  cabin::Log("ShowPause调用成功");
}

void ADManager::ShowStartGame() {
  ShowAD("ShowStartGame");
  cabin::Log("ShowStartGame调用成功");
}

void ADManager::ShowDie() {
  ShowAD("ShowDie");
  cabin::Log("ShowDie调用成功");
}

void ADManager::ShowVideo(const std::string& name, const std::string&, const std::string&) {
  ShowAD(name);
  cabin::Log(name + "激励调用成功");
}

void ADManager::ShowVideo(const std::string& name, const std::string&, const std::string&,
                          const std::string& arg) {
  ShowAD(name, arg);
  cabin::Log(name + "激励调用成功");
}

void ADManager::ExitGame() {
  ShowAD("Exit");
  cabin::Log("退出游戏调用成功");
}
