#include "controller/MicrophoneController.h"
#include "runtime/media/Microphone.h"

MicrophoneController::MicrophoneController() : m_microphone(&rt::Microphone::instance()) {
    // 11 kHz is the microphone's own rate; a gain of 50 leaves the level.
    m_microphone->setGain(50);
    m_microphone->setLoopBack(false);
    m_microphone->setUseEchoSuppression(true);
}
