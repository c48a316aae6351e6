// The command writer: one command line of the current plotter language from
// a command number, a form code, values and a terminator code, written with
// one call of the output sink. Also the coordinate writers per emulation and
// the command numbers the whole engine uses. Engine units write through the
// shapes of QVRemit.h, which all come down to QVRWriteFullCommand.
//
// Command texts come from the command list of the emulation: string list
// KVL_PlEmul of the resource file, entry = command number. The list is read
// once (per emulation, per job) and kept; a look-up is a memory access.
#pragma once
#include "plugin/engine/QVRplotWriter.h"

// Command numbers by role; a language lacking a command has an empty entry.
enum QVR_CommandNumber : ASInt32 {
  kQVR_CmdNone = 0,              // forms 0.1 to 0.4 carry their own text
  kQVR_CmdAcceleration = 2,      // with a value
  kQVR_CmdOffsetAngleWZ = 3,     // offset angle (Wild, Zund)
  kQVR_CmdPanelToggle = 4,       // panel toggle (Graphtec), end-of-panel step
  kQVR_CmdSetupFirst = 5,        // first piece of a set-up line, alternative initialise
  kQVR_CmdEndMove7 = 7,          // end-of-panel move (foil cut)
  kQVR_CmdEndMove8 = 8,          // end-of-panel move, also in the 3D form
  kQVR_CmdFeedMode = 9,
  kQVR_CmdInitialise = 10,
  kQVR_CmdEndOfSetup = 17,       // absolute mode
  kQVR_CmdToolDown = 18,         // working move
  kQVR_CmdZStep19 = 19,          // Z-axis step (Aristo, Wild, Zund)
  kQVR_CmdToolUp = 20,           // travel move
  kQVR_CmdPenWait = 21,
  kQVR_CmdSelect = 22,           // tool, pen or job select
  kQVR_CmdToolOption = 24,
  kQVR_CmdZStep25 = 25,
  kQVR_CmdZStep26 = 26,          // delays and vacuum
  kQVR_CmdDownVelocity = 27,
  kQVR_CmdUpVelocity = 28,
  kQVR_CmdZDepth = 29,           // Z depth at the start of a path (17003)
  kQVR_CmdZStep30 = 30,
  kQVR_CmdAllenUpVelocity = 31,  // up velocity of 17023, end-of-panel step
  kQVR_CmdClosing = 32,          // after the set-up, before the first move
  kQVR_CmdSecondTool = 33,
  kQVR_CmdFeed = 34,             // feed or panel advance
  kQVR_CmdPause = 35,            // before a later panel
  kQVR_CmdSeparator = 39,
  kQVR_CmdTerminator = 40,       // line terminator
  kQVR_CmdPressure = 41,
  kQVR_CmdToolOffset = 42,
  kQVR_CmdOffsetAngle = 43,
  kQVR_CmdResolution = 45,       // resolution (Anagraph); hard-clip query (17004)
  kQVR_CmdEndStep46 = 46,
  kQVR_CmdPanelStep47 = 47,
  kQVR_CmdStep48 = 48,           // Wild and Allen steps; hard-clip query (17006)
  kQVR_CmdStep49 = 49,
  kQVR_CmdStep50 = 50,
  kQVR_CmdToolHeadSetup = 59,
};

// Highest command number kept from a list; entries above it read as empty.
enum { kQVR_CommandListSize = 64 };
// Longest command line, terminator excluded.
enum { kQVR_CommandLineMax = 255 };

// Form codes of QVRWriteFullCommand (compared exactly).
constexpr double kQVR_FormEntry = 0.0;      // entry alone, no terminator
constexpr double kQVR_FormNumber = 0.1;     // text, x as number, terminator
constexpr double kQVR_FormPair = 0.2;       // text, (x, y), terminator
constexpr double kQVR_FormTriple = 0.3;     // text, (x, y, z), terminator
constexpr double kQVR_FormTextTerm = 0.4;   // text, terminator
constexpr double kQVR_FormEntryTerm = 0.5;  // entry, terminator
constexpr double kQVR_FormText = 0.6;       // text alone
constexpr double kQVR_Form1D = 1.0;         // entry with one number
constexpr double kQVR_FormCoord = 2.0;      // entry with a point, by method
constexpr double kQVR_Form3D = 3.0;         // any other code: entry with (x, y, z)
// Terminator codes: 1.0 separator (39), 2.0 line terminator (40), else none.
constexpr double kQVR_TermNone = 0.0;
constexpr double kQVR_TermSeparator = 1.0;
constexpr double kQVR_TermLine = 2.0;
// Coordinate methods of form 2.0.
constexpr double kQVR_MethodCommon = 1.0;   // the emulation's own form
constexpr double kQVR_MethodPair = 2.0;     // a plain pair

// Entry `command` of the current emulation's list ("" when missing or out of
// range). The pointer stays valid until the list is reloaded.
const char* QVRcommandText(SPPluginRef plugin, ASInt32 command);
// Forgets the kept command list; the next look-up reads the list again.
// The job entry calls it at the start of a job.
void QVRresetCommandList();

// Builds and writes one line (forms above). Every writer here returns 0 or
// the error of its sink write (the sink has then stopped the run and told
// the user). A line whose entry is empty is not written at all (0): neither
// a value nor a terminator goes without its command. A non-finite number refuses the line:
// paramErr, nothing written.
ASInt32 QVRWriteFullCommand(SPPluginRef plugin, FILE* file, FSSpec fileSpec, const char* text,
                            ASInt32 command, double form, double x, double y, double z,
                            double terminator, double value1, double value2, short decimals,
                            double method);

// Entry, value as plot-file number text, terminator by code.
ASInt32 QVRwriteCommand_1DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double value, double terminator, short decimals);
// Entry, (x, y) as coordinate text with 0 decimals, terminator by the byte
// (0 separator, else line terminator).
ASInt32 QVRwriteCommand_2DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, unsigned char terminated);
// Entry and (x, y, z) as one line, then the terminator as its own line.
ASInt32 QVRwriteCommand_3DCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, ASInt32 command,
                                double x, double y, double z, unsigned char terminated);
// The point in the coordinate form of the current emulation (negative
// coordinates become 0; relative modes keep QVR_G_lastX/Y). Returns the
// chosen writer's result.
ASInt32 QVRwriteCommand_CommonCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec,
                                    ASInt32 command, double x, double y, double z,
                                    unsigned char terminated);
// Whether a common-form move to (toX, toY), written right after one to
// (fromX, fromY), writes the point that one wrote, so the plotter's tool
// does not move (the points as written: cut toward zero, negatives as 0,
// steps where the language writes steps). False when a value is no number.
bool QVRcommonMoveStays(SPPluginRef plugin, double fromX, double fromY, double toX, double toY);
// QVRWriteFullCommand's coordinate form (kQVR_FormCoord) with the FSSpec
// passed on by reference: the tool moves write every point through it.
ASInt32 QVRwriteCoordCommand(SPPluginRef plugin, FILE* file, const FSSpec& fileSpec, ASInt32 command,
                             double x, double y, double z, double terminator, double method);
// The "X..Y.." coordinate line of emulation 17013, terminator by the byte.
ASInt32 QVRwriteAristomatCoord(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double x, double y,
                               unsigned char terminated);
// The number alone as dialog number text.
ASInt32 QVRWriteDouble(SPPluginRef plugin, FILE* file, FSSpec fileSpec, double value,
                       short decimals);
// Command 40 alone; sets QVR_G_lineTerminated when the write succeeded.
ASInt32 QVRWritekTERM(SPPluginRef plugin, FILE* file, FSSpec fileSpec);
