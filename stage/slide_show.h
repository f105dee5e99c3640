#pragma once
// A slide whose show plays full screen, as the slide show panel's pause and close buttons drive it.
// The slides implement it; SlideData keeps the one playing (or played last) as a weak handle.
class SlideShow {
public:
    virtual ~SlideShow() = default;
    // The show is to pause at its next step, or is paused.
    virtual bool IsPauseSlide() const = 0;
    virtual void SetPauseSlide(bool pause) = 0;
    // When paused: clears the pause, puts back the frame on show and shows the next one.
    virtual void RestartSlideAnim() = 0;
    // Stops a running show without completing it; the frame on show goes back.
    virtual void StopSlideAnim() = 0;
};
