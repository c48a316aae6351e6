// A serial plotter on a pseudo-terminal, for trying and testing serial
// output without a plotter. It keeps every byte it receives (in memory and,
// when asked, in a capture file), answers the hard-clip queries of its
// language with the limits it was given, and can be told to hold the line
// with XOFF for a while, to answer late or in pieces, to stay silent, or to
// go away in the middle of a job.
//
// The pseudo-terminal's other end (path()) is what a program opens as the
// serial port. The simulator keeps that end open itself too, in raw mode,
// so the line stays up between the jobs that open and close it.
#pragma once
#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plottersim {

enum Language { kHPGL, kDMPL, kGPGL };

// The step of an HP-GL plotter and of a GP-GL one, in millimetres.
constexpr double kHPGLMmPerUnit = 0.025;
constexpr double kGPGLMmPerUnit = 0.05;

// How the plotter answers a hard-clip query: as it should, or as a faulty
// or confused one does.
enum ClipReply {
  kClipGood,      // the limits
  kClipGarbage,   // bytes that hold no number
  // The faults that spoil a number spoil x2 of a four-value answer, and the
  // first number of each corner of GP-GL (x2 in the answer to "U").
  kClipTooLong,   // a number of 300 digits where x2 belongs
  kClipZero,      // every limit 0
  kClipReversed,  // the upper-right corner first
  kClipDecimal,   // each limit with a fraction (".5")
  kClipTwice,     // the right answer, sent twice in a row
  kClipCut,       // the first half of the answer, then nothing more
  kClipJunk,      // a byte that is no digit inside x2 ("4000?0")
  kClipStray,     // the right answer, then a stray "7" a moment (kStrayDelay) after it
};

// Seconds between an answer and the stray byte that follows it.
constexpr double kStrayDelay = 1.5;

struct Options {
  Language language = kHPGL;
  // The hard clip the plotter reports: x1, y1, x2, y2 in its own units.
  double hardClip[4] = {0, 0, 40000, 25000};
  // hardClip holds millimetres instead: each answer gives them in whole
  // units of the step the plotter works in when asked (HP-GL 0.025 mm,
  // GP-GL 0.05 mm, DM/PL the resolution code last received: "ECN," 0.025
  // mm, "EC1," 0.001 inch, "ECM," 0.1 mm, "EC5," 0.005 inch; 0.025 mm
  // until one came).
  bool hardClipInMm = false;
  std::string capturePath;  // every byte received is appended here; empty: none
  long xoffAfter = -1;      // send XOFF once this many bytes have arrived; -1: never
  double xoffSeconds = 0;   // ... and XON this long after it
  int xoffTimes = 1;        // XOFF again each time xoffAfter more bytes arrived after an XON, this often in all
  // The line's rate in bits per second (ten bits a byte): bytes are taken
  // no faster than such a line carries them; 0: as fast as they come.
  double baud = 0;
  ClipReply clipReply = kClipGood;
  double replyDelay = 0;    // seconds before a reply (and between its pieces)
  int replyPieces = 1;      // a reply is sent in this many pieces
  bool silent = false;      // never answers a query
  long vanishAfter = -1;    // the line goes away once this many bytes have arrived; -1: never
  // XON after XOFF and the pieces of a reply wait for release() instead of
  // their seconds: a test lets the plotter answer when the program under
  // test has waited, whatever the load of the machine.
  bool manualTiming = false;
};

// Reads a language name: "hpgl", "dmpl" or "gpgl".
bool parseLanguage(const std::string& name, Language* language);
// Reads a hard-clip answer's name: "good", "garbage", "too-long", "zero",
// "reversed", "decimal", "twice", "cut", "junk" or "stray".
bool parseClipReply(const std::string& name, ClipReply* reply);

class Simulator {
 public:
  explicit Simulator(const Options& options);
  ~Simulator();  // stops the thread and closes the line
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  // Makes the pseudo-terminal and opens the capture file. False with a
  // message.
  bool open(std::string* error);
  // The device path a program opens as the serial port.
  const std::string& path() const { return path_; }
  // What it was made with.
  const Options& options() const { return options_; }

  // Serves the line until stop(), `*stopFlag` turning non-zero (may be
  // null; for a signal handler), or the line going away.
  void run(const volatile std::sig_atomic_t* stopFlag = nullptr);
  // run() on a thread of its own, and its end.
  void start();
  void stop();

  // What arrived so far.
  std::string received() const;
  size_t receivedCount() const;
  // True once the line went away. It turns true just after the line is
  // closed: a program on the port may find the line gone a moment before.
  bool vanished() const { return vanished_.load(); }

  // True once an XOFF sent after xoffAfter bytes holds the line: the
  // pseudo-terminal has taken it in, so what is written to the port from
  // then on waits. False again from its XON on.
  bool xoffInPlace() const { return xoffInPlace_.load(); }
  // How many XOFFs were sent so far.
  int xoffsSent() const { return xoffsSent_.load(); }
  // With manualTiming: sends the next thing that waits for its time (the XON
  // ending an XOFF, else the next piece of a reply), waiting up to
  // `patience` seconds for one to be due. False when none came.
  bool release(double patience);
  // True when nothing the line brought waits to be taken: every byte the
  // port's end has passed on so far has arrived. Unlike settle() it sends
  // nothing, so it also answers while an XOFF holds the line.
  bool caughtUp() const;
  // Returns once every byte written to the port before the call has arrived
  // (a mark sent down the line after them has come through), or after
  // `patience` seconds (false).
  bool settle(double patience);

 private:
  void serve(const volatile std::sig_atomic_t* stopFlag);
  void take(const char* bytes, size_t n, double now);
  void keep(const char* bytes, size_t n);
  void schedule(const std::string& reply, double now);
  std::string limits(double a, double b, double c, double d) const;
  std::string limits(double a, double b) const;
  void inUnits(double c[4], double mmPerUnit) const;
  double dmplMmPerUnit(size_t end) const;
  void sendXon();
  void holdLine();
  bool sendToPort(const char* bytes, size_t n);
  void closeLine();

  Options options_;
  std::string path_;
  int master_ = -1;
  int slave_ = -1;
  int capture_ = -1;
  int wake_[2] = {-1, -1};
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  std::atomic<bool> vanished_{false};
  std::atomic<bool> taking_{false};  // between a read of the line and the end of its take()
  mutable std::mutex mutex_;
  std::string received_;
  size_t scanned_ = 0;  // received_ searched for queries up to here
  std::atomic<bool> xoffInPlace_{false};
  // What waits for its time (XON, replies), shared with release().
  std::mutex timingMutex_;
  long nextXoffAt_ = -1;  // bytes received at which the next XOFF goes; -1: none to come
  double xonAt_ = -1;
  std::atomic<int> xoffsSent_{0};
  double lineFreeAt_ = 0;  // with a line rate: when the line has carried what was taken
  bool heldBack_ = false;  // ... and bytes were left waiting for it
  struct Pending {
    double at;
    std::string bytes;
  };
  std::vector<Pending> pending_;
  // The marks settle() sends down the line: how many are on their way, and
  // how much of the next one has come.
  std::atomic<int> marks_{0};
  size_t markMatched_ = 0;
};

}  // namespace plottersim
