// The program binary as the kernel maps it: the code a start runs lies side by side in
// segments of its own (app/startup_layout.cmake), and what a start does not run lies apart,
// so that the pages a start maps hold start-up code only.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace e2e_test {
namespace {

struct Range {
    uint64_t begin = 0;
    uint64_t end = 0;
    bool holds(uint64_t address) const { return address >= begin && address < end; }
};

// The sections and the function symbols of a 64-bit ELF file, by name, and its loaded
// segments.
struct ElfNames {
    std::map<std::string, Range> sections;
    std::map<std::string, uint64_t> functions;
    std::vector<Range> segments;
};

template <class T> bool readAt(const std::vector<char>& file, uint64_t offset, T& out) {
    if (offset > file.size() || file.size() - offset < sizeof(T)) return false;
    std::memcpy(&out, file.data() + offset, sizeof(T));
    return true;
}

std::string nameAt(const std::vector<char>& file, const Elf64_Shdr& table, uint32_t index) {
    if (index >= table.sh_size || table.sh_offset + table.sh_size > file.size()) return {};
    const char* first = file.data() + table.sh_offset + index;
    return std::string(first, strnlen(first, table.sh_size - index));
}

bool readElf(const std::string& path, ElfNames& names) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    Elf64_Ehdr header;
    if (!readAt(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64)
        return false;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        if (!readAt(file, header.e_phoff + i * sizeof(Elf64_Phdr), segment)) return false;
        if (segment.p_type == PT_LOAD)
            names.segments.push_back({segment.p_vaddr, segment.p_vaddr + segment.p_memsz});
    }
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    for (size_t i = 0; i < sections.size(); ++i)
        if (!readAt(file, header.e_shoff + i * sizeof(Elf64_Shdr), sections[i])) return false;
    if (header.e_shstrndx >= sections.size()) return false;
    for (const Elf64_Shdr& s : sections)
        names.sections[nameAt(file, sections[header.e_shstrndx], s.sh_name)] = {
            s.sh_addr, s.sh_addr + s.sh_size};
    for (const Elf64_Shdr& s : sections) {
        if (s.sh_type != SHT_SYMTAB || s.sh_link >= sections.size()) continue;
        for (uint64_t at = s.sh_offset; at + sizeof(Elf64_Sym) <= s.sh_offset + s.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym symbol;
            if (!readAt(file, at, symbol)) return false;
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_value != 0)
                names.functions[nameAt(file, sections[s.sh_link], symbol.st_name)] =
                    symbol.st_value;
        }
    }
    return true;
}

// The functions the list names as run by a start, that the binary has.
std::vector<std::string> listedStartFunctions(const ElfNames& names) {
    std::ifstream list(STARTUP_FUNCTIONS);
    std::vector<std::string> found;
    for (std::string line; std::getline(list, line);)
        if (!line.empty() && line[0] != '#' && names.functions.count(line)) found.push_back(line);
    return found;
}

class ProgramBinary : public ::testing::Test {
protected:
    void SetUp() override {
        if (!STARTUP_LAYOUT) GTEST_SKIP() << "the sanitizers' build links the program as it is";
        ASSERT_TRUE(readElf(QUORVALENT_PROGRAM, m_names)) << QUORVALENT_PROGRAM;
        ASSERT_TRUE(m_names.sections.count(".text.start")) << "no start-up section";
        ASSERT_TRUE(m_names.sections.count(".text"));
        m_start = m_names.sections[".text.start"];
    }

    // In one of the start-up sections (.text.start, then .text.start.1 and on, one for each
    // group of the list).
    bool inStart(const std::string& function) const {
        const auto it = m_names.functions.find(function);
        if (it == m_names.functions.end()) return false;
        for (const auto& [name, range] : m_names.sections)
            if (name.rfind(".text.start", 0) == 0 && range.holds(it->second)) return true;
        return false;
    }

    // Whether any loaded segment holds some of both sections.
    bool shareASegment(const std::string& one, const std::string& other) {
        const Range a = m_names.sections[one];
        const Range b = m_names.sections[other];
        for (const Range& segment : m_names.segments)
            if (segment.holds(a.begin) && segment.holds(b.begin)) return true;
        return false;
    }

    ElfNames m_names;
    Range m_start;
};

TEST_F(ProgramBinary, PutsEveryListedStartUpFunctionInItsStartUpSection) {
    const std::vector<std::string> listed = listedStartFunctions(m_names);
    // The list is of a start's hundreds of functions; a few gone from the binary may be left.
    ASSERT_GT(listed.size(), 300u);
    for (const std::string& function : listed)
        EXPECT_TRUE(inStart(function)) << function << " lies outside .text.start";
    // What every start runs first, whatever the list says.
    EXPECT_TRUE(inStart("main"));
}

TEST_F(ProgramBinary, KeepsWhatAStartDoesNotRunOutOfItsStartUpSection) {
    // A message box, the colour chooser, the clipboard's paste: only when the user asks.
    for (const char* function : {"_Z10MessageBoxtPKcS0_t", "_Z11ChooseColorP14tagCHOOSECOLOR",
                                 "_ZN4user4edit14pasteClipboardEtRNS0_9EditStateE"}) {
        ASSERT_TRUE(m_names.functions.count(function)) << function << " is not in the binary";
        EXPECT_FALSE(inStart(function)) << function << " lies in .text.start";
        EXPECT_TRUE(m_names.sections[".text"].holds(m_names.functions[function])) << function;
    }
    // The start-up code is the smaller part of the program's code.
    EXPECT_LT(m_start.end - m_start.begin,
              m_names.sections[".text"].end - m_names.sections[".text"].begin);
}

// The kernel maps pages around a touched one only within its mapping: code and data a start
// does not use, in mappings apart, stay unmapped.
TEST_F(ProgramBinary, MapsItsStartUpCodeAndItsDataApartFromTheRest) {
    ASSERT_TRUE(m_names.sections.count(".rodata"));
    ASSERT_TRUE(m_names.sections.count(".eh_frame"));
    EXPECT_FALSE(shareASegment(".text.start", ".text"));
    EXPECT_FALSE(shareASegment(".rodata", ".eh_frame"));
}

} // namespace
} // namespace e2e_test
