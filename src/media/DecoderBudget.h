#pragma once

namespace kf {

// Caps the video decoders that run at once in this process, all exports and batches together,
// so that several videos exported at once share the cores instead of each taking all of them.
// 0, the default, allows one decoder per core.
void setDecoderLimit(int decoders);
int decoderLimit();

// A share of the decoder budget, held for as long as the decoders run. One decoder is always
// granted, even beyond the limit, so that every export makes progress; more only while the
// budget has them.
class DecoderClaim {
public:
    explicit DecoderClaim(int wanted);
    ~DecoderClaim();
    DecoderClaim(const DecoderClaim&) = delete;
    DecoderClaim& operator=(const DecoderClaim&) = delete;

    int count() const { return count_; }

private:
    int count_;
};

// How many threads each of `decoders` decoders running at once should use inside it: 0 lets a
// lone decoder thread as it likes (one per core); several decoders split the cores between them.
int threadsPerDecoder(int decoders);

} // namespace kf
