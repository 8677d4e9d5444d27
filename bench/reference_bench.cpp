// How many words of Genesis lorvanta-convert reads as the SBL styles write
// them: a fresh table collects Genesis and is filled from each shipped
// scheme (which stores the scheme's context rules with it), every word of
// a reference set is converted, with the rules and then sign by sign
// (--rules off), and the share of word occurrences whose reading equals
// the reference's is reported (compared in canonical composition, the
// punctuation and maqaf at the end left out).
//
//   reference_bench [REFERENCE.tsv] [--misses N]
//
// The reference file is read where it lies, by default ../shared beside
// the source tree; --misses lists, per style, the N most frequent kinds of
// difference with an example word each.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "reference_words.h"
#include "whole_program.h"

namespace {

const std::string kConverter = platform::ExecutableDir() + "lorvanta-convert";
constexpr double kTarget = 98.0;  // per cent of the word occurrences, each style, with rules

struct Style {
  std::string scheme;
  std::string name;
  std::string ReferenceWord::*reading;
};

struct Tally {
  long equal = 0;
  long words = 0;
  // Per kind of difference: the occurrences, and the first word met.
  std::map<std::string, std::pair<long, std::string>> misses;
  double Share() const { return words ? 100.0 * double(equal) / double(words) : 0; }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Every word converted with the table as it stands, one word per line.
std::vector<std::string> Convert(const ScratchDatabase& db, const std::string& wordsFile) {
  const std::string output = db.Folder() + "/readings.txt";
  RunProcessTo({kConverter, "--db", db.Path(), wordsFile}, output);
  return Lines(platform::ReadWholeFile(output));
}

Tally Compare(const std::vector<ReferenceWord>& words, const std::vector<std::string>& readings,
              std::string ReferenceWord::*reference) {
  if (readings.size() != words.size())
    throw std::runtime_error("the converter gave another number of lines than words");
  Tally tally;
  for (size_t i = 0; i < words.size(); ++i) {
    if (IsParagraphMark(words[i].word)) continue;
    tally.words += words[i].count;
    const std::string ours = ComparisonForm(readings[i]);
    const std::string theirs = ComparisonForm(words[i].*reference);
    if (ours == theirs) {
      tally.equal += words[i].count;
      continue;
    }
    auto& [count, example] = tally.misses[Difference(ours, theirs)];
    if (count == 0) example = words[i].word + "  " + ours + "  " + theirs;
    count += words[i].count;
  }
  return tally;
}

void PrintMisses(const Tally& tally, size_t most) {
  std::vector<std::pair<long, std::string>> kinds;
  for (const auto& [difference, miss] : tally.misses)
    kinds.emplace_back(miss.first, difference + "\t" + miss.second);
  std::sort(kinds.rbegin(), kinds.rend());
  kinds.resize(std::min(most, kinds.size()));
  for (const auto& [count, line] : kinds) std::printf("  %6ld  %s\n", count, line.c_str());
}

void Report(const Style& style, const std::string& mode, const Tally& tally) {
  std::printf("%s, %s: %ld of %ld word occurrences equal to the reference (%.2f%%)\n",
              style.scheme.c_str(), mode.c_str(), tally.equal, tally.words, tally.Share());
}

void Measure(const Style& style, const std::vector<ReferenceWord>& words,
             const std::string& wordsFile, size_t misses) {
  ScratchDatabase db;
  const std::string genesis = std::string(LORVANTA_CORPUS_DIR) + "/genesis.txt";
  RunProcess(
      {kConverter, "--db", db.Path(), "--collect", "--fill", style.scheme, genesis, wordsFile});
  const Tally withRules = Compare(words, Convert(db, wordsFile), style.reading);
  RunProcess({kConverter, "--db", db.Path(), "--rules", "off"});
  const Tally signBySign = Compare(words, Convert(db, wordsFile), style.reading);
  Report(style, "sign by sign", signBySign);
  Report(style, "with its rules", withRules);
  if (misses > 0) {
    std::printf("most frequent differences with the rules (ours -> reference):\n");
    PrintMisses(withRules, misses);
  }
  ReportAtLeast("% of Genesis word occurrences read as the reference, " + style.name +
                    ", with the scheme's rules",
                withRules.Share(), kTarget);
}

struct Arguments {
  std::string reference = std::string(LORVANTA_SOURCE_DIR) + "/../shared/sbl-genesis.tsv";
  size_t misses = 0;
};

Arguments Parse(int argc, char** argv) {
  Arguments arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--misses" && i + 1 < argc)
      arguments.misses = std::stoul(argv[++i]);
    else if (argument.rfind("--", 0) == 0)
      throw std::runtime_error("usage: reference_bench [REFERENCE.tsv] [--misses N]");
    else
      arguments.reference = argument;
  }
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Arguments arguments = Parse(argc, argv);
    const std::vector<ReferenceWord> words = ReadReferenceWords(arguments.reference);
    ScratchDatabase scratch;
    const std::string wordsFile = scratch.Folder() + "/words.txt";
    std::ofstream out(wordsFile, std::ios::binary);
    for (const ReferenceWord& word : words) out << word.word << '\n';
    if (!out.flush()) throw std::runtime_error("cannot write " + wordsFile);
    long marks = 0;
    for (const ReferenceWord& word : words) marks += IsParagraphMark(word.word) ? word.count : 0;
    std::printf("reference: %s, %zu distinct words; %ld paragraph marks not counted\n",
                arguments.reference.c_str(), words.size(), marks);
    std::fflush(stdout);
    for (const Style& style : {Style{"sbl-academic", "academic", &ReferenceWord::academic},
                               Style{"sbl-simple", "general-purpose", &ReferenceWord::general}})
      Measure(style, words, wordsFile, arguments.misses);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "reference_bench: %s\n", error.what());
    return 1;
  }
}
