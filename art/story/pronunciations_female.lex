# Words the female narrator says as spelt here, not as the lexicon has them:
# "word [pos] : phones", in the lexicon's phones, vowels with their stress.
# Each was kept only where the recogniser's report heard it more often; the
# last four also in the story's sentences said alone (three runs each).
#
# "chin" with a held vowel: said short, it is heard as "chan" (0 of 6), held, 6 of 6.
chin : ch ih1 ih1 n
# "wolf" with a light vowel and a held "f": said as the lexicon has it, her
# "f" fades and the word is heard as "wealth" or "world" (2 of 13 sentences;
# held, 10 of 13).
wolf : w uh0 l f f
# "straw" with the open American "ah": her "aw" is heard as "stress",
# "true" or "strong" (2 of 5 sentences; as "strah", 5 of 5).
straw : s t r aa1
# "bricks" with a breath of a vowel after the "b": her "br" with the short
# "i" is heard as "breaks" every time (0 of 3; so, 3 of 3).
bricks : b er0 ih1 k s
# "pig" with a held vowel and "g", as the male narrator's: said short it is
# heard as "big" or "paid" (4 of 9; held, 6 of 9).
pig : p ih1 ih1 g g
# "house" with a held "s" and "stick" with a held vowel: "the stick house"
# was heard as "the steakhouse", "the straw house" as "straw pounds". Over
# three renderings with different breath noise, 47 of 57 "house" (44), her
# word error alike (23.4 % against 23.5 %).
house : hh aw1 s s
stick : s t ih1 ih1 k
