// Host suite "AI Path Style Suite", version 1008: the calls the plug-in makes.
#pragma once
#include <cstddef>
#include "platform/sdk/SPTypes.h"

#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 1008

// Kinds of colour a paint may carry.
enum : short {
  kGrayColor = 0,
  kFourColor = 1,   // process colour: cyan, magenta, yellow, black in 0..1
  kPattern = 2,
  kCustomColor = 3,
  kGradient = 4,
  kThreeColor = 5,  // red, green, blue in 0..1
  kNoneColor = 6,
};

struct AIGrayColorStyle {
  AIReal gray;
};
struct AIFourColorStyle {
  AIReal cyan, magenta, yellow, black;
};
struct AIThreeColorStyle {
  AIReal red, green, blue;
};

struct AIColor {
  short kind;
  union {
    AIGrayColorStyle g;
    AIFourColorStyle f;
    AIThreeColorStyle rgb;
  } c;
};

struct AIFillStyle {
  AIColor color;
  ASBoolean overprint;
};

struct AIStrokeStyle {
  AIColor color;
  ASBoolean overprint;
  AIReal width;  // points
};

struct AIPathStyle {
  ASBoolean fillPaint;
  AIFillStyle fill;
  ASBoolean strokePaint;
  AIStrokeStyle stroke;
};

struct AIPathStyleSuite {
  ASErr (*GetPathStyle)(AIArtHandle path, AIPathStyle* style);
};
