/*
 * Draws the city pictures ahead of time on one worker thread and hands them to the builders that
 * ask. StartDrawing turns the city table into a list of jobs, the worker draws them in list order,
 * and Take finds a job by its city and place. The bank's mutex guards the state of the jobs, but
 * it is let go while a picture is being drawn, so a taker of another picture need not wait for
 * that one.
 */
#include "scenes/CityPictureBank.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "cabin/render/Texture.h"
#include "road/CityPicture.h"

namespace {

bool Same(const CityEntry& a, const CityEntry& b) {
  return a.name == b.name && a.distance == b.distance && a.sky == b.sky && a.ground == b.ground &&
         a.landmark == b.landmark;
}

struct Job {
  Job(const CityEntry& c, int i) : city(c), index(i) {}
  CityEntry city;
  int index = 0;
  enum class State { Waiting, Drawing, Drawn, Taken } state = State::Waiting;
  std::shared_ptr<cabin::Texture> picture;
};

struct Bank {
  std::mutex mutex;
  std::condition_variable drawn;
  std::vector<Job> jobs;  // fixed once the worker has read the table
  std::thread worker;
  std::atomic<bool> closing{false};

  // Set before the join: the worker checks it between pictures, so leaving does not wait for the
  // rest of the list.
  ~Bank() {
    closing = true;
    if (worker.joinable()) worker.join();
  }

  void Draw(size_t i) {
    std::unique_lock lock(mutex);
    // Take has claimed this job already and draws it itself.
    if (jobs[i].state != Job::State::Waiting) return;
    jobs[i].state = Job::State::Drawing;
    // Copied so that the drawing reads nothing shared once the lock is released.
    const CityEntry city = jobs[i].city;
    const int index = jobs[i].index;
    lock.unlock();
    std::shared_ptr<cabin::Texture> picture = DrawCityPicture(city, index);
    lock.lock();
    jobs[i].picture = std::move(picture);
    jobs[i].state = Job::State::Drawn;
    drawn.notify_all();
  }
};

Bank& TheBank() {
  static Bank bank;
  return bank;
}

}  // namespace

void CityPictureBank::StartDrawing(bool driveFirst) {
  Bank& bank = TheBank();
  if (bank.worker.joinable()) return;
  bank.worker = std::thread([&bank, driveFirst] {
    const CityTable route = LoadCityTable();
    std::vector<Job> jobs;
    // The garage's list shows the road's origin first, so its cities stand one place on; the set of
    // the first scene is drawn first.
    for (const int shift : {driveFirst ? 0 : 1, driveFirst ? 1 : 0})
      for (size_t k = 0; k < route.cities.size(); ++k)
        jobs.emplace_back(route.cities[k], static_cast<int>(k) + shift);
    {
      // Until the list is in place Take finds no job and draws for itself.
      const std::lock_guard lock(bank.mutex);
      bank.jobs = std::move(jobs);
    }
    for (size_t i = 0; i < bank.jobs.size() && !bank.closing; ++i) bank.Draw(i);
  });
}

std::shared_ptr<cabin::Texture> CityPictureBank::Take(const CityEntry& city, int index) {
  Bank& bank = TheBank();
  std::unique_lock lock(bank.mutex);
  for (Job& job : bank.jobs) {
    if (job.index != index || !Same(job.city, city)) continue;
    bank.drawn.wait(lock, [&job] { return job.state != Job::State::Drawing; });
    // Handed over already, perhaps during the wait; a later equal job may still be free.
    if (job.state == Job::State::Taken) continue;
    const bool drawnHere = job.state == Job::State::Waiting;
    // Marked under the lock, so the worker skips it.
    job.state = Job::State::Taken;
    if (drawnHere) break;  // nobody has drawn it yet: drawn below, as if there were no worker
    return std::move(job.picture);
  }
  lock.unlock();
  return DrawCityPicture(city, index);
}
