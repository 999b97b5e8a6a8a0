-- The stored numbers of the first toys in number order, at most :count of them; the toy number
-- index gives them without reading the rest.
select ToyNum from Toys order by ToyNum limit :count
