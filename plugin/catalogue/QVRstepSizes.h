// The step sizes a model offers in the language it speaks: the expert
// setup's resolution radios (KVL_PlResID), their labels in each resolution
// unit (KVL_PlResUnit) and the step each gives. The output dialog shows and
// applies them; a load of saved settings holds a saved choice to them.
#pragma once
#include <cstdint>

#include "plugin/core/QVRconstants.h"

struct QVR_StepSize {
  int32_t id;            // kQVR_Resolution1 to kQVR_Resolution5
  const char* texts[4];  // by resolution unit: mm step, steps per mm, inch step, other (steps per inch)
  double unitsPerMm;     // 0: the model keeps its resolution
};

struct QVR_StepSizeChoice {
  const QVR_StepSize* radios = nullptr;
  int count = 0;
  bool fifthRadioTexts = true;  // Anagraph models without the fifth radio show no text on it
};

// The model's X and Y resolution := unitsPerMm, KVL_PlRes := unitsPerMm
// over the points per millimetre.
void QVR_setModelResolution(double unitsPerMm);
// The model resolution that the language and the step choice of the current
// model give now, whether or not the output dialog's radios are on show: the
// model's X and Y resolution and KVL_PlRes. The expert setup's refresh
// applies it, and so does the start of every job where the model has that
// section (the reading of a hard clip tries the job's settling), so that
// what the dialog never saw (a tool-head send, a read from the palette)
// takes the step it shows chosen.
void QVR_applyChosenStep(void);
// The radios of the current model (g) with its current language, labelled
// in its resolution unit; none where the model offers no choice of step.
QVR_StepSizeChoice QVR_stepSizeChoice(void);
// The label of `radio` in the current resolution unit.
const char* QVR_stepSizeText(const QVR_StepSize& radio);
// Whether the current model offers step size `id` with its language (a
// Graphtec model may offer fewer than its family).
bool QVR_stepSizeOffered(int32_t id);
// Whether step size `id` is one the current model takes as a choice of its
// own: a radio it offers, or on a Graphtec model one of its family's, which
// the model takes as the offered radio of its own step. True where the
// model offers no radio with its language: the choice is then not used.
bool QVR_stepSizeNamed(int32_t id);
// Whether resolution unit `unit` is an entry of the unit menu that stands
// beside the current model's radios; true where it has no radio or menu.
bool QVR_resolutionUnitNamed(int32_t unit);
// Where `family` speaks two languages, its second one and the step choice
// that language starts on once chosen (the unit and the radio); false for a
// family that speaks one, or whose second language keeps the choice.
bool QVR_secondLanguageStep(QVRFamilyID family, QVRLanguageID* language, int32_t* resUnit, int32_t* resID);
