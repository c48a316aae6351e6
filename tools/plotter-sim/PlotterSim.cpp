// The plotter simulator: the pseudo-terminal, the serving loop, the
// queries and their replies.
#include "tools/plotter-sim/PlotterSim.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace plottersim {

namespace {

constexpr double kIdlePoll = 0.05;
// What waits for release() rather than for its time.
constexpr double kNever = HUGE_VAL;
// The mark settle() sends down the line: no plot file holds NUL.
const char kMark[] = "\0<plotter-sim settle>";
constexpr size_t kMarkSize = sizeof kMark - 1;

double now() {
  timespec t = {};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

bool writeAll(int fd, const char* bytes, size_t n) {
  while (n > 0) {
    const ssize_t w = write(fd, bytes, n);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0 && errno == EAGAIN) {
      pollfd p = {fd, POLLOUT, 0};
      poll(&p, 1, 50);
      continue;
    }
    if (w <= 0) return false;
    bytes += w;
    n -= (size_t)w;
  }
  return true;
}

std::string number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", v);
  return text;
}

}  // namespace

bool parseClipReply(const std::string& name, ClipReply* reply) {
  static const struct {
    const char* name;
    ClipReply reply;
  } kReplies[] = {{"good", kClipGood},         {"garbage", kClipGarbage}, {"too-long", kClipTooLong},
                  {"zero", kClipZero},         {"reversed", kClipReversed}, {"decimal", kClipDecimal},
                  {"twice", kClipTwice},       {"cut", kClipCut},         {"junk", kClipJunk},
                  {"stray", kClipStray}};
  for (const auto& r : kReplies)
    if (name == r.name) return *reply = r.reply, true;
  return false;
}

bool parseLanguage(const std::string& name, Language* language) {
  if (name == "hpgl") *language = kHPGL;
  else if (name == "dmpl") *language = kDMPL;
  else if (name == "gpgl") *language = kGPGL;
  else return false;
  return true;
}

Simulator::Simulator(const Options& options) : options_(options), nextXoffAt_(options.xoffAfter) {
  if (options_.xoffTimes < 1) nextXoffAt_ = -1;
}

Simulator::~Simulator() {
  stop();
  closeLine();
  if (capture_ >= 0) close(capture_);
  for (int fd : wake_)
    if (fd >= 0) close(fd);
}

bool Simulator::open(std::string* error) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  char name[128] = {};
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || ptsname_r(master_, name, sizeof name) != 0) {
    *error = std::string("no pseudo-terminal: ") + std::strerror(errno);
    return false;
  }
  path_ = name;
  fcntl(master_, F_SETFL, O_NONBLOCK);
  slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios t = {};
  if (slave_ < 0 || tcgetattr(slave_, &t) != 0) {
    *error = "cannot open " + path_ + ": " + std::strerror(errno);
    return false;
  }
  cfmakeraw(&t);
  tcsetattr(slave_, TCSANOW, &t);
  if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
    *error = std::string("no pipe: ") + std::strerror(errno);
    return false;
  }
  if (!options_.capturePath.empty()) {
    capture_ = ::open(options_.capturePath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (capture_ < 0) {
      *error = "cannot write " + options_.capturePath + ": " + std::strerror(errno);
      return false;
    }
  }
  return true;
}

void Simulator::run(const volatile std::sig_atomic_t* stopFlag) { serve(stopFlag); }

void Simulator::start() {
  stopping_ = false;
  thread_ = std::thread([this] { serve(nullptr); });
}

void Simulator::stop() {
  stopping_ = true;
  if (wake_[1] >= 0) {
    const char c = 0;
    (void)!write(wake_[1], &c, 1);
  }
  if (thread_.joinable()) thread_.join();
}

std::string Simulator::received() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

size_t Simulator::receivedCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_.size();
}

void Simulator::closeLine() {
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  master_ = slave_ = -1;
}

bool Simulator::sendToPort(const char* bytes, size_t n) { return master_ >= 0 && writeAll(master_, bytes, n); }

// The limits of a reply, separated by commas, as the plotter's answer kind
// writes them.
std::string Simulator::limits(double a, double b, double c, double d) const {
  double v[4] = {a, b, c, d};
  if (options_.clipReply == kClipZero) v[0] = v[1] = v[2] = v[3] = 0;
  if (options_.clipReply == kClipReversed) {
    std::swap(v[0], v[2]);
    std::swap(v[1], v[3]);
  }
  std::string text;
  for (int k = 0; k < 4; ++k) {
    if (k > 0) text += ",";
    std::string value = number(v[k]) + (options_.clipReply == kClipDecimal ? ".5" : "");
    if (options_.clipReply == kClipTooLong && k == 2) value = std::string(300, '9');
    if (options_.clipReply == kClipJunk && k == 2) value.insert(value.size() / 2 + 1, "?");
    text += value;
  }
  return text;
}

// The hard clip in whole units of `mmPerUnit` where the options give it in
// millimetres.
void Simulator::inUnits(double c[4], double mmPerUnit) const {
  if (!options_.hardClipInMm) return;
  for (int k = 0; k < 4; ++k) c[k] = std::round(options_.hardClip[k] / mmPerUnit);
}

// The step of a DM/PL plotter once it has read the first `end` bytes
// received: that of the last resolution code among them.
double Simulator::dmplMmPerUnit(size_t end) const {
  static const struct {
    const char* code;
    double mmPerUnit;
  } kCodes[] = {{"ECN,", 0.025}, {"EC1,", 0.0254}, {"ECM,", 0.1}, {"EC5,", 0.127}};
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string before = received_.substr(0, end);
  size_t last = std::string::npos;
  double mmPerUnit = 0.025;
  for (const auto& c : kCodes) {
    const size_t at = before.rfind(c.code);
    if (at != std::string::npos && (last == std::string::npos || at > last)) {
      last = at;
      mmPerUnit = c.mmPerUnit;
    }
  }
  return mmPerUnit;
}

// A corner of GP-GL: the last two values of a four-value answer, so that a
// faulty answer spoils the corner's first number as it spoils x2 (in the
// answer to "U", the number the upper-right corner starts with).
std::string Simulator::limits(double a, double b) const {
  const std::string four = limits(a, b, a, b);
  return four.substr(four.find(',', four.find(',') + 1) + 1);
}

void Simulator::schedule(const std::string& answer, double at) {
  if (options_.silent) return;
  std::string reply = answer;
  if (options_.clipReply == kClipGarbage) reply = "?#*!&\r";
  if (options_.clipReply == kClipTwice) reply += answer;
  if (options_.clipReply == kClipCut) reply = reply.substr(0, reply.size() / 2);
  const int pieces = std::max(1, std::min(options_.replyPieces, (int)reply.size()));
  const size_t size = (reply.size() + (size_t)pieces - 1) / (size_t)pieces;
  std::lock_guard<std::mutex> lock(timingMutex_);
  for (size_t from = 0; from < reply.size(); from += size) {
    at += options_.replyDelay;
    pending_.push_back({options_.manualTiming ? kNever : at, reply.substr(from, size)});
  }
  // A byte of its own, a moment after the answer.
  if (options_.clipReply == kClipStray)
    pending_.push_back({options_.manualTiming ? kNever : at + kStrayDelay, "7"});
}

// Sends XOFF, then waits until the pseudo-terminal has taken it in: a byte
// sent after it comes through the port's end (which the simulator holds
// open too) only once the XOFF before it was handled.
void Simulator::holdLine() {
  const char xoff = 0x13, probe = 0;
  if (!sendToPort(&xoff, 1) || !sendToPort(&probe, 1)) return;
  for (int polls = 0; polls < 1000; ++polls) {
    pollfd p = {slave_, POLLIN, 0};
    if (poll(&p, 1, 10) <= 0) continue;
    char c = 1;
    const ssize_t n = read(slave_, &c, 1);
    if (n == 1 && c == probe) {
      xoffInPlace_ = true;
      return;
    }
    if (n <= 0 && errno != EINTR && errno != EAGAIN) return;
  }
}

// Ends an XOFF (under timingMutex_); the next one, if any is to come,
// follows xoffAfter bytes later.
void Simulator::sendXon() {
  const char xon = 0x11;
  xonAt_ = -1;
  xoffInPlace_ = false;
  sendToPort(&xon, 1);
  if (xoffsSent_.load() < options_.xoffTimes) {
    std::lock_guard<std::mutex> lock(mutex_);
    nextXoffAt_ = (long)received_.size() + options_.xoffAfter;
  }
}

bool Simulator::release(double patience) {
  const double end = now() + patience;
  do {
    {
      std::lock_guard<std::mutex> lock(timingMutex_);
      if (xonAt_ >= 0) {
        sendXon();
        return true;
      }
      if (!pending_.empty()) {
        const std::string bytes = pending_.front().bytes;
        pending_.erase(pending_.begin());
        return sendToPort(bytes.data(), bytes.size());
      }
    }
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  } while (now() < end);
  return false;
}

// The line's unread bytes first, then taking_: a read that emptied the
// line before the look is still being taken, or has been.
bool Simulator::caughtUp() const {
  if (vanished_) return true;
  int unread = 0;
  if (ioctl(master_, FIONREAD, &unread) != 0 || unread > 0) return false;
  return !taking_.load();
}

bool Simulator::settle(double patience) {
  if (slave_ < 0) return false;
  const int before = marks_++;
  if (!writeAll(slave_, kMark, kMarkSize)) {
    --marks_;
    return false;
  }
  const double end = now() + patience;
  while (marks_.load() > before) {
    if (now() >= end || vanished_) return false;
    struct timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
  return true;
}

// What arrived, without the marks of settle(): a mark may come in pieces.
void Simulator::keep(const char* bytes, size_t n) {
  std::string kept;
  for (size_t k = 0; k < n; ++k) {
    if (marks_.load() > 0 && bytes[k] == kMark[markMatched_]) {
      if (++markMatched_ == kMarkSize) {
        markMatched_ = 0;
        --marks_;
      }
      continue;
    }
    if (markMatched_ > 0) {
      kept.append(kMark, markMatched_);
      markMatched_ = 0;
      if (bytes[k] == kMark[0]) {
        markMatched_ = 1;
        continue;
      }
    }
    kept += bytes[k];
  }
  std::lock_guard<std::mutex> lock(mutex_);
  received_ += kept;
}

// Appends what arrived, then looks for the queries of the language in it.
void Simulator::take(const char* bytes, size_t n, double t) {
  std::string fresh;
  size_t from = 0;  // where fresh starts in what was received
  size_t kept = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    kept = received_.size();
  }
  keep(bytes, n);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    n = received_.size() - kept;
    from = scanned_ > 16 ? scanned_ - 16 : 0;
    fresh = received_.substr(from);
    scanned_ = received_.size();
  }
  if (n == 0) return;
  if (capture_ >= 0) writeAll(capture_, fresh.data() + fresh.size() - n, n);
  double c[4];
  for (int k = 0; k < 4; ++k) c[k] = options_.hardClip[k];
  // Only a query that ends in the new bytes is answered (the overlap is
  // there to find one split over two reads).
  const size_t newFrom = fresh.size() - n;
  auto endsInNew = [&](size_t at, size_t length) { return at + length > newFrom; };
  switch (options_.language) {
    case kHPGL:
      inUnits(c, kHPGLMmPerUnit);
      for (size_t at = fresh.find("OH;"); at != std::string::npos; at = fresh.find("OH;", at + 1))
        if (endsInNew(at, 3)) schedule(limits(c[0], c[1], c[2], c[3]) + "\r", t);
      break;
    case kDMPL:
      for (size_t at = fresh.find("Q@"); at != std::string::npos; at = fresh.find("Q@", at + 1)) {
        if (!endsInNew(at, 2)) continue;
        const size_t start = fresh.rfind(";:", at);
        const std::string fields = start == std::string::npos ? "EF,EC5,ER,Q" : fresh.substr(start + 2, at + 1 - start - 2);
        inUnits(c, dmplMmPerUnit(from + at));
        schedule(fields + "," + limits(c[0], c[1], c[2], c[3]) + "\r", t);
      }
      break;
    case kGPGL:
      inUnits(c, kGPGLMmPerUnit);
      for (size_t at = newFrom; at < fresh.size(); ++at) {
        // The lower-left corner, then the upper-right one: a reversed
        // answer gives them the other way round.
        const bool reversed = options_.clipReply == kClipReversed;
        const double* first = reversed ? c + 2 : c;
        const double* second = reversed ? c : c + 2;
        if (fresh[at] == '[') schedule(limits(first[0], first[1]) + "\r\n", t);
        if (fresh[at] == 'U') schedule(limits(second[0], second[1]) + "\r\n", t);
      }
      break;
  }
  long total = 0, nextXoff = -1;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    total = (long)scanned_;
    nextXoff = nextXoffAt_;
  }
  bool hold = false;
  {
    std::lock_guard<std::mutex> lock(timingMutex_);
    if (nextXoff >= 0 && xonAt_ < 0 && total >= nextXoff) {
      hold = true;
      ++xoffsSent_;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        nextXoffAt_ = -1;
      }
      xonAt_ = options_.manualTiming ? kNever : t + options_.xoffSeconds;
    }
  }
  if (hold) holdLine();
  if (options_.vanishAfter >= 0 && total >= options_.vanishAfter) {
    closeLine();
    vanished_ = true;
  }
}

void Simulator::serve(const volatile std::sig_atomic_t* stopFlag) {
  char buffer[4096];
  while (!stopping_ && !(stopFlag && *stopFlag) && master_ >= 0) {
    double t = now();
    double next = t + kIdlePoll;
    {
      std::lock_guard<std::mutex> lock(timingMutex_);
      if (xonAt_ >= 0 && t >= xonAt_) sendXon();
      for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->at <= t) {
          sendToPort(it->bytes.data(), it->bytes.size());
          it = pending_.erase(it);
        } else {
          next = std::min(next, it->at);
          ++it;
        }
      }
      if (xonAt_ >= 0) next = std::min(next, xonAt_);
    }
    // With a line rate, nothing more is taken while the line still carries
    // what was taken before: the bytes wait in the port, as on a real line.
    const double byteSeconds = options_.baud > 0 ? 10.0 / options_.baud : 0;
    const bool lineBusy = byteSeconds > 0 && t < lineFreeAt_ + byteSeconds;
    const bool heldBack = heldBack_;
    heldBack_ = lineBusy;
    if (lineBusy) next = std::min(next, lineFreeAt_ + byteSeconds);
    pollfd p[2] = {{lineBusy ? -1 : master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    const int wait = (int)std::ceil(std::max(0.0, next - t) * 1000.0);
    if (poll(p, 2, wait) < 0 && errno != EINTR) break;
    if (p[1].revents & POLLIN) {
      char drain[16];
      while (read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    if (!(p[0].revents & POLLIN)) continue;
    size_t want = sizeof buffer;
    if (byteSeconds > 0) {
      // A line that had nothing to carry gives no credit: it carries one
      // byte at a time from now. While bytes waited, the line kept carrying
      // them, however late this loop looks.
      t = now();
      if (!heldBack && lineFreeAt_ < t - byteSeconds) lineFreeAt_ = t - byteSeconds;
      want = std::min(want, std::max<size_t>(1, (size_t)((t - lineFreeAt_) / byteSeconds)));
    }
    taking_ = true;
    const ssize_t n = read(master_, buffer, want);
    if (n > 0 && byteSeconds > 0) lineFreeAt_ += (double)n * byteSeconds;
    if (n > 0) take(buffer, (size_t)n, now());
    taking_ = false;
  }
}

}  // namespace plottersim
