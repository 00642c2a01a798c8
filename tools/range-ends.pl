#!/usr/bin/env perl
# Finds ranges whose two ends come from two calls of a function that returns a
# copy: `f().begin(), f().end()` (or cbegin, rbegin, crbegin with their ends)
# with the same call spelled at both ends within one statement or loop header.
# Each call makes a temporary of its own, so the iterators belong to different
# containers, and walking from one to the other is undefined behaviour.
#
# The check reads text, not types: a call counts as returning a reference, and
# is allowed, when every declaration of the function's name in the files given
# returns one (a "&" before the name); a name declared nowhere in them (a
# lambda, a standard function, a constructor) or anywhere by value is refused.
#   range-ends.pl < FILE-LIST    (one file a line) prints FILE:LINE: CALL for each
#                                range found and exits 1 when there is one
use strict;
use warnings;

my $chain = qr{
  (?(DEFINE)
    (?<args> \( (?: [^()]++ | (?&args) )* \) )
    (?<name> [A-Za-z_]\w* (?: \s*::\s* [A-Za-z_]\w* )* (?: \s*<[^<>;{}()]*> )? )
    (?<seg>  (?&name) (?: \s* (?&args) )* )
    (?<chain> (?&seg) (?: \s* (?:\.|->) \s* (?&seg) )* )
  )
}x;
my $beginAt = qr{(?<a>(?&chain))\s*\.\s*(?<kind>c?r?)begin\s*\(\s*\)$chain}x;
my $endAt = qr{(?<b>(?&chain))\s*\.\s*(?<kind>c?r?)end\s*\(\s*\)$chain}x;
# How far past a begin its end may be: the rest of a call's arguments or of a
# loop header, not the next block.
my $reach = 400;
my %notTypes = map { $_ => 1 } qw(return co_return co_yield co_await else throw new delete case goto sizeof
  not and or typename);

sub Squeeze { my ($s) = @_; $s =~ s/\s+//g; return $s; }

# The name of the function a call chain ends with: "Ops" in "recorder.Ops(k)".
sub CalledName {
  my ($call) = @_;
  return $call =~ /([A-Za-z_]\w*)\s*(?:<[^<>]*>)?\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)\s*$/ ? $1 : undef;
}

my %texts;
my @files = map { chomp; $_ } grep { /\S/ } <STDIN>;
for my $file (@files) {
  open my $fh, '<', $file or next;
  local $/;
  $texts{$file} = <$fh>;
  close $fh;
}

my @found;  # [file, line, call, name]
for my $file (sort keys %texts) {
  my $text = $texts{$file};
  next unless $text =~ /\)\s*\.\s*c?r?begin\s*\(/;
  while ($text =~ /$beginAt/g) {
    my ($a, $kind, $at, $after) = ($+{a}, $+{kind}, $-[0], $+[0]);
    next unless $a =~ /\(/;
    my $window = substr($text, $after, $reach);
    $window =~ s/[{}].*//s;
    my $want = Squeeze($a);
    while ($window =~ /$endAt/g) {
      next unless $+{kind} eq $kind && Squeeze($+{b}) eq $want;
      my $line = 1 + (substr($text, 0, $at) =~ tr/\n//);
      push @found, [$file, $line, $want, CalledName($a)];
      last;
    }
  }
}
exit 0 unless @found;

# How the tree declares each name met: by reference, by value.
my %names = map { defined $_->[3] ? ($_->[3] => 1) : () } @found;
my (%byReference, %byValue);
for my $text (values %texts) {
  for my $name (keys %names) {
    while ($text =~ /(?<![\w.>:])(?:[A-Za-z_]\w*\s*::\s*)*\Q$name\E\s*\(/g) {
      my $before = substr($text, $-[0] > 200 ? $-[0] - 200 : 0, $-[0] > 200 ? 200 : $-[0]);
      $before =~ s/\s+$//;
      if ($before =~ /(?<!&)&$/) {
        $byReference{$name} = 1;
      } elsif ($before =~ /([A-Za-z_]\w*|>)$/ && !$notTypes{$1} && $before !~ /->\s*$/) {
        $byValue{$name} = 1;
      }
    }
  }
}

my $status = 0;
for my $site (@found) {
  my ($file, $line, $call, $name) = @$site;
  next if defined $name && $byReference{$name} && !$byValue{$name};
  print "$file:$line: $call\n";
  $status = 1;
}
exit $status;
