#pragma once
// The XML document parser factory the platform uses. The client hands its
// factory over at start-up and takes it back at teardown.
#include <memory>
#include <string>

namespace qelcore::xml {

class ParserFactory {
public:
    virtual ~ParserFactory() = default;
    // A short name of the parser implementation behind the factory.
    virtual std::string GetName() const = 0;
};

// The platform's standard factory.
class MSXMLParserFactory final : public ParserFactory {
public:
    std::string GetName() const override { return "MSXML"; }
};

// Exchanges the platform's factory with the one in the holder: afterwards the
// platform owns what the holder held, and the holder owns the factory the
// platform had (empty when it had none). An empty holder withdraws the
// factory and gives it back to the caller.
void SetParserFactory(std::unique_ptr<ParserFactory>& factory);
// The installed factory (owned by the platform), or nullptr.
ParserFactory* GetParserFactory();

}  // namespace qelcore::xml
